#pragma once
// One day offset shared by many time values: changing it moves all of them
// at once (a shift day whose first times lie on the evening before).

#include "zu/values/zudatetime.h"

class TVLMTimeOffsetController {
public:
    double GetOffset() const { return m_offset; }
    void SetOffset(double days) { m_offset = days; }
    void AddOffset(TDateTime &value) const { value += m_offset; }
    void RemoveOffset(TDateTime &value) const { value -= m_offset; }

private:
    double m_offset = 0.0; // days
};
