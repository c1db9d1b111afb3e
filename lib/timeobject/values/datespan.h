#pragma once
// A span of whole days, BeginDate through EndDate: Start is BeginDate,
// Stop is EndDate + 1 and exclusive. Pay periods are date spans.

#include "timeobject/values/timespan.h"

class TVLMDateSpan : public TVLMTimeSpan {
public:
    TVLMDateSpan();

    void SetBeginDate(TDateTime date);
    void SetEndDate(TDateTime date);
    TDateTime GetBeginDate() const { return m_beginDate; }
    TDateTime GetEndDate() const { return m_endDate; }

    void Assign(const TVLMTimeSpan &source) override;

private:
    TDateTime m_beginDate = 0.0;
    TDateTime m_endDate = 0.0;
};
