/*
 * Decides whether an identified input opens the door. Each peer first lets the display peer handle
 * the progress, then pulses the relay the device names for its RelayDelayMS. The USB peer switches
 * through the relay library singleton, so its relays do nothing when the library did not load. The
 * serial peer drives its board.
 */
#include "doorpost/outputs/timeiorelaypeers.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/outputs/relaylibrary.h"
#include "doorpost/punchroad/peers/timeioresult.h"

#include "biometrics/stores/accessperiod.h"
#include "biometrics/stores/timeactions.h"

void TVLMRelayTrigTimer::SetOutput(bool on)
{
    if (on)
        kronivo::RelayLibrary::Instance().RelayOn(m_info.RelayNumber);
    else
        kronivo::RelayLibrary::Instance().RelayOff(m_info.RelayNumber);
}

std::unique_ptr<TVLMRelayTriggerTimer> TVLMRelayTrigger::CreateTimer(int relayNumber)
{
    // The module is left empty, meaning the first one, which matches the null serial that RelayOn
    // passes.
    return std::make_unique<TVLMRelayTrigTimer>(TVLMRelayInfo{QString(), relayNumber});
}

bool IsAllowedEntry(const TimeIOProgress &progress, int firstRelay)
{
    if (progress.Kind != TimeIOProgress::pkIdentified || !progress.Result)
        return false;
    TVLMTimeIOProcessResult &result = *progress.Result;
    if (!result.Found || !result.HasTimeActions() || result.TimeActions().AccessControlBits() == 0)
        return false;
    // The USB peer passes 1 and the serial peer passes 0. Relay number 0 therefore opens nothing
    // on USB modules but is a real relay on the board.
    if (result.InputActions().TrigRelayNumber < firstRelay)
        return false;
    return IsInsideAccessPeriod(result.TimeActions().AccessPeriod(), result.Punch().GetWorkTime());
}

TVLMTimeIORelayOutputPeer::TVLMTimeIORelayOutputPeer(QObject *owner)
    : TVLMTimeIODisplayPeer(owner)
{
    kronivo::RelayLibrary::Instance().EnsureLoaded();
}

void TVLMTimeIORelayOutputPeer::OnProgress(TimeIOProgress progress)
{
    TVLMTimeIODisplayPeer::OnProgress(progress);
    if (IsAllowedEntry(progress, 1))
        m_trigger.Trigger(progress.Result->InputActions().TrigRelayNumber, progress.Result->InputActions().RelayDelayMS);
}

TVLMTimeIORS232RelayDispPeer::TVLMTimeIORS232RelayDispPeer(TZuRelay *board, QObject *owner)
    : TVLMTimeIODisplayPeer(owner)
    , m_trigger(board)
{}

void TVLMTimeIORS232RelayDispPeer::OnProgress(TimeIOProgress progress)
{
    TVLMTimeIODisplayPeer::OnProgress(progress);
    if (IsAllowedEntry(progress, 0))
        m_trigger.Trigger(progress.Result->InputActions().TrigRelayNumber, progress.Result->InputActions().RelayDelayMS);
}
