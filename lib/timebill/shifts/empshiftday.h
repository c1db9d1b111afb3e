#pragma once
// One weekday of a shift: up to six periods, the time at which the day's
// logical day begins, whether it is a day off and which period ends are
// filled in automatically. Times are days relative to 00:00 of the
// weekday's date: a night period 22:00-06:00 on a day with DateOffSet -1
// reads -2 hours to +6 hours.

#include "timebill/shifts/shiftperiod.h"
#include "timeobject/values/timespanset.h"

class TEmpShift;

class TEmpShiftDay : public TVLMTimeSpanSet {
public:
    static constexpr int kDefaultPeriods = 6;

    // Without a shift the day gets its six periods at once.
    explicit TEmpShiftDay(TEmpShift *shift = nullptr);

    TShiftPeriod &GetPeriod(int index) const; // 0-based; raises outside the count
    int GetPeriodCount() const { return m_periodCount; }
    void EnsurePeriodCount(int count); // grows only
    void SetPeriodCount(int count);

    // Reads one row of HR_EMPSHIFTDETAIL or its per-period copy. False, with
    // the missing column named in error, when a needed column is absent.
    bool LoadFromDataset(const kronivo::DataRow &row) override;
    bool LoadDayRow(const kronivo::DataRow &row, QString *error);

    TShiftTime &StartTime() { return m_startTime; }
    // The start's time of day (a stored full date is cut in place).
    TDateTime GetStartTime();
    TDateTime GetStartOffset();  // start of the logical day, days from 00:00
    TDateTime GetNextDayStart(); // the next weekday's start offset

    int CountCompletePeriods() const;
    int LastCompletePeriodIndex() const;

    // Overtime window after the last complete period. nullopt when there is
    // no shift, the day is off or no period is complete: an empty Out must
    // not open a window in 1899.
    std::optional<TDateTime> GetOTStart() const;
    std::optional<TDateTime> GetOTStop() const;

    // One span per period up to the last complete one, from break to break
    // end (empty when the period has no break).
    void GetBreakSpans(TVLMTimeSpanSet *target) const;

    std::optional<TDateTime> GetAutoInTime(int index) const { return GetPeriod(index).GetAutoTime(true); }
    std::optional<TDateTime> GetAutoOutTime(int index) const { return GetPeriod(index).GetAutoTime(false); }
    void SetAutoFlag(const QString &text);
    QString GetAutoFlag() const;

    void ClearPeriods();
    void Assign(const TVLMTimeSpanSet &source) override;

    bool IsNotWorkingDay = false;
    int WeekDay = 0; // 1 Monday .. 7 Sunday
    int DateOffSet = 0;
    TEmpShift *Shift = nullptr; // not owned

protected:
    std::unique_ptr<TVLMTimeSpan> NewSpan() const override;
    void SpanAdded(TVLMTimeSpan &span, int index) override;

private:
    void OrderTimes();

    int m_periodCount = 0;
    TShiftTime m_startTime;
    QString m_autoFlag;
};
