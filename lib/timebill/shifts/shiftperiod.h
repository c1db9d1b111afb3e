#pragma once
// One period of a shift day: In and Out, and an optional break inside it.
// The break carries the day's offset like In and Out.

#include "timebill/shifts/shifttime.h"
#include "timeobject/values/timespan.h"

class TShiftPeriod : public TVLMTimeSpan {
public:
    TShiftPeriod();

    TShiftTime &In() { return static_cast<TShiftTime &>(Start()); }
    const TShiftTime &In() const { return static_cast<const TShiftTime &>(Start()); }
    TShiftTime &Out() { return static_cast<TShiftTime &>(Stop()); }
    const TShiftTime &Out() const { return static_cast<const TShiftTime &>(Stop()); }
    TShiftTime &BreakTime() { return m_breakTime; }
    const TShiftTime &BreakTime() const { return m_breakTime; }

    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    int GetBreakMinCount() const { return m_breakMinCount; }
    void SetBreakMinCount(int minutes) { m_breakMinCount = minutes; }
    // A break needs a time and at least one minute.
    bool HasBreak() const { return m_breakMinCount >= 1 && !m_breakTime.IsEmpty(); }
    TDateTime GetBreakEnd() const;

    // The In (true) or Out time when that end is automatic, else nullopt.
    std::optional<TDateTime> GetAutoTime(bool whichIn) const;
    bool HasAutoTime() const { return In().GetIsAuto() || Out().GetIsAuto(); }
    void SetInFlags(const QString &flags) { In().SetFlags(flags); }
    void SetOutFlags(const QString &flags) { Out().SetFlags(flags); }

    // In, Out and BreakTime with their flags; number, break length and the
    // automatic marks stay.
    void Assign(const TVLMTimeSpan &source) override;
    void Clear() override;

protected:
    void BindValues(TVLMTimeOffsetController *controller) override;

private:
    TShiftTime m_breakTime;
    int m_number = 0;
    int m_breakMinCount = 0;
};
