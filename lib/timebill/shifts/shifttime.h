#pragma once
// A shift bound that may be filled in automatically when the employee did
// not punch it.

#include "timeobject/values/timevalue.h"

class TShiftTime : public TVLMTimeValue {
public:
    using TVLMTimeValue::TVLMTimeValue;
    bool GetIsAuto() const { return m_isAuto; }
    void SetIsAuto(bool isAuto) { m_isAuto = isAuto; }

private:
    bool m_isAuto = false;
};
