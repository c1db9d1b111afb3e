#pragma once
// TVLMTimeActions: what a touch of one enrolled finger may do.

#include "biometrics/stores/accessperiod.h"
#include "framework/model/vlmpersistent.h"

class TVLMTimeActions : public TVLMPersistent {
public:
    explicit TVLMTimeActions(TZuPersistent *owner = nullptr)
        : TVLMPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // All four fields; the window by its own assignment.
    void Assign(TZuPersistent *source) override;

    bool Inactive() const { return m_inactive; }
    void SetInactive(bool value) { m_inactive = value; }
    bool ForAttendance() const { return m_forAttendance; }
    void SetForAttendance(bool value) { m_forAttendance = value; }
    // Not 0: a touch opens the door.
    int AccessControlBits() const { return m_accessControlBits; }
    void SetAccessControlBits(int bits) { m_accessControlBits = bits; }
    TVLMAccessPeriodLimit &AccessPeriod() { return m_accessPeriod; }
    const TVLMAccessPeriodLimit &AccessPeriod() const { return m_accessPeriod; }

private:
    bool m_inactive = false;
    bool m_forAttendance = true;
    int m_accessControlBits = 0;
    TVLMAccessPeriodLimit m_accessPeriod;
};
