#include "biometrics/stores/accessperiod.h"

void TVLMAccessPeriodLimit::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<TVLMAccessPeriodLimit *>(source);
    if (!other) {
        TZuPersistent::Assign(source);
        return;
    }
    SetIsLimited(other->IsLimited());
    SetPeriodStart(other->PeriodStart());
    SetPeriodEnd(other->PeriodEnd());
}

bool IsInsideAccessPeriod(const TVLMAccessPeriodLimit &window, TDateTime when)
{
    if (!window.IsLimited())
        return true;
    // Every value is snapped to a whole millisecond, so comparing whole
    // milliseconds keeps "both ends included" exact.
    const qint64 t = zu::toMilliseconds(zu::timePart(zu::snapToMillisecond(when)));
    const qint64 s = zu::toMilliseconds(window.PeriodStart());
    qint64 e = zu::toMilliseconds(window.PeriodEnd());
    const qint64 day = zu::kMsPerDay;
    if (e < s)
        e += day; // past midnight
    if (s <= t && t <= e)
        return true;
    return s <= t + day && t + day <= e;
}
