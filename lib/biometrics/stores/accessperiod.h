#pragma once
// TVLMAccessPeriodLimit: an employee's daily access window. Only the time of
// day of its ends counts; a window whose end lies before its start runs past
// midnight.

#include "zu/objects/zuobject.h"
#include "zu/values/zudatetime.h"

class TVLMAccessPeriodLimit : public TZuPersistent {
public:
    TVLMAccessPeriodLimit() = default;

    // From another window: IsLimited, then start, then end.
    void Assign(TZuPersistent *source) override;

    TDateTime PeriodStart() const { return m_periodStart; }
    TDateTime PeriodEnd() const { return m_periodEnd; }
    bool IsLimited() const { return m_isLimited; }
    // Keep only the time of day of the value.
    void SetPeriodStart(TDateTime value) { m_periodStart = zu::timePart(value); }
    void SetPeriodEnd(TDateTime value) { m_periodEnd = zu::timePart(value); }
    void SetIsLimited(bool value) { m_isLimited = value; }

private:
    TDateTime m_periodStart = 0;
    TDateTime m_periodEnd = 0;
    bool m_isLimited = false;
};

// True when the window is not limited or the time of day of `when` lies in
// it, both ends included.
bool IsInsideAccessPeriod(const TVLMAccessPeriodLimit &window, TDateTime when);
