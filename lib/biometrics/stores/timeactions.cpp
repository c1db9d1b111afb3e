/*
 * Registers three scalar properties of TVLMTimeActions with the class system and copies its whole
 * state between instances.
 */
#include "biometrics/stores/timeactions.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMTimeActions::staticClass()
{
    // The access period is not registered; only Inactive, ForAttendance and AccessControlBits are.
    static const ClassInfo cls = ClassBuilder<TVLMTimeActions>(QStringLiteral("TVLMTimeActions"), TVLMPersistent::staticClass())
                                     .property(QStringLiteral("Inactive"), &TVLMTimeActions::Inactive,
                                               &TVLMTimeActions::SetInactive)
                                     .property(QStringLiteral("ForAttendance"), &TVLMTimeActions::ForAttendance,
                                               &TVLMTimeActions::SetForAttendance)
                                     .property(QStringLiteral("AccessControlBits"), &TVLMTimeActions::AccessControlBits,
                                               &TVLMTimeActions::SetAccessControlBits)
                                     .build();
    return cls;
}

void TVLMTimeActions::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<TVLMTimeActions *>(source);
    // A source of another class falls back to the base assignment and copies no fields.
    if (!other) {
        TVLMPersistent::Assign(source);
        return;
    }
    m_inactive = other->m_inactive;
    m_forAttendance = other->m_forAttendance;
    m_accessControlBits = other->m_accessControlBits;
    // The period is copied through its own Assign rather than member by member.
    m_accessPeriod.Assign(&other->m_accessPeriod);
}
