/*
 * Owns the parts of one input's result and turns the storing outcome into what is shown. The time
 * actions are made only when first asked for. A punch counts as stored when the person was found
 * and either StoreStatus is 0 or 1 or the punch was cached.
 */
#include "doorpost/punchroad/peers/timeioresult.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/identification/personinfo.h"

#include "biometrics/stores/timeactions.h"

TVLMTimeIOProcessResult::TVLMTimeIOProcessResult()
    : m_inputActions(zu::create<TVLMGatelogConfigInputActions>())
    , m_person(std::make_unique<TVLMPersonInfo>())
{
    // Starts as ioOther, the flag storeAttendance also leaves on punches not meant for attendance.
    m_punch.SetInOutFlag(TVLMTimeLogRecord::ioOther);
}

TVLMTimeIOProcessResult::~TVLMTimeIOProcessResult() = default;

TVLMTimeActions &TVLMTimeIOProcessResult::TimeActions()
{
    if (!m_timeActions)
        m_timeActions = std::make_unique<TVLMTimeActions>();
    return *m_timeActions;
}

bool TVLMTimeIOProcessResult::PunchStored() const
{
    return Found && (StoreStatus == 0 || StoreStatus == 1 || Cached);
}

int TVLMTimeIOProcessResult::ShownStoredFlag() const
{
    return PunchStored() ? m_punch.GetStoredFlag() : int(TVLMTimeLogRecord::stNeither);
}
