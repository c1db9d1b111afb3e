/*
 * Keeps the inherited Start and Stop in step with whole-day begin and end dates: each date passes
 * through zu::datePart, and Stop lies one day after the end date, so end date 10.0 gives an
 * exclusive Stop of 11.0.
 */
#include "timeobject/values/datespan.h"

TVLMDateSpan::TVLMDateSpan()
{
    // The first day belongs to the span from its first instant.
    Start().SetInclusive(true);
}

void TVLMDateSpan::SetBeginDate(TDateTime date)
{
    m_beginDate = zu::datePart(date);
    Start().SetTime(m_beginDate);
}

void TVLMDateSpan::SetEndDate(TDateTime date)
{
    m_endDate = zu::datePart(date);
    Stop().SetTime(m_endDate + 1.0);
    Stop().SetInclusive(false);
}

void TVLMDateSpan::Assign(const TVLMTimeSpan &source)
{
    if (const auto *dates = dynamic_cast<const TVLMDateSpan *>(&source)) {
        SetBeginDate(dates->GetBeginDate());
        SetEndDate(dates->GetEndDate());
        return;
    }
    TVLMTimeSpan::Assign(source);
}
