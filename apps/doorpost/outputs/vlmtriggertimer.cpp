/*
 * Drives relay pulses. A trigger timer switches its output on in Start and off in Expire, timing
 * the pulse on a PulseClock when one is set and on its own single-shot QTimer otherwise. The
 * manager keeps one timer per relay number and reuses a timer whose pulse is still running, so a
 * second trigger extends that pulse. Subclasses choose the output through CreateTimer. The serial
 * variants pass SetOutput to a TZuRelay held through QPointer, so a board that has been deleted is
 * simply not switched.
 */
#include "doorpost/outputs/vlmtriggertimer.h"

#include "doorpost/outputs/pulseclock.h"
#include "doorpost/outputs/zurelay.h"

TVLMTriggerTimer::TVLMTriggerTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TVLMTriggerTimer::Expire);
}

TVLMTriggerTimer::~TVLMTriggerTimer()
{
    // Only cancels the timing and leaves the output as it is; switching relays off at teardown is
    // done by the manager's SwitchAllOff.
    stop();
}

void TVLMTriggerTimer::stop()
{
    m_timer.stop();
    // A clock id of 0 means no clock callback is pending.
    if (m_clock && m_clockId)
        m_clock->Cancel(m_clockId);
    m_clockId = 0;
    m_running = false;
}

void TVLMTriggerTimer::Start(int ms)
{
    // Cancels the earlier expiry so the new pulse counts from now: Start(500) at t=0 and again at
    // t=300 ends at t=800.
    stop();
    m_done = false;
    SetOutput(true);
    m_running = true;
    if (m_clock)
        m_clockId = m_clock->Start(ms, [this] {
            // Cleared before Expire, so that stop() inside Expire does not cancel the callback
            // that is already running.
            m_clockId = 0;
            Expire();
        });
    else
        m_timer.start(std::max(0, ms));
}

void TVLMTriggerTimer::Expire()
{
    stop();
    SetOutput(false);
    m_done = true;
}

TVLMRelayTriggerTimerManager::TVLMRelayTriggerTimerManager(QObject *parent)
    : QObject(parent)
{}

TVLMRelayTriggerTimerManager::~TVLMRelayTriggerTimerManager()
{
    SwitchAllOff();
}

void TVLMRelayTriggerTimerManager::SwitchAllOff()
{
    for (const auto &timer : m_timers) {
        // Only running pulses are expired, so relays that are already off are not written again.
        if (timer->Running())
            timer->Expire();
    }
}

void TVLMRelayTriggerTimerManager::Trigger(int relayNumber, int ms)
{
    // Timers whose pulse has ended are dropped, so any timer found below is still running and
    // TimerCount counts live pulses.
    std::erase_if(m_timers, [](const auto &timer) { return timer->Done(); });
    TVLMRelayTriggerTimer *timer = nullptr;
    for (const auto &t : m_timers) {
        if (t->RelayNumber() == relayNumber)
            timer = t.get();
    }
    if (!timer) {
        m_timers.push_back(CreateTimer(relayNumber));
        timer = m_timers.back().get();
        // The clock reaches only new timers; a later SetClock on the manager does not change
        // timers that already exist.
        timer->SetClock(m_clock);
    }
    timer->Start(ms);
}

std::unique_ptr<TVLMRelayTriggerTimer> TVLMRelayTriggerTimerManager::CreateTimer(int relayNumber)
{
    // The base manager's timers drive no output; subclasses override this to attach a device.
    return std::make_unique<TVLMRelayTriggerTimer>(relayNumber);
}

TVLMRS232RelayTriggerTimer::TVLMRS232RelayTriggerTimer(int relayNumber, TZuRelay *board)
    : TVLMRelayTriggerTimer(relayNumber)
    , m_board(board)
{}

void TVLMRS232RelayTriggerTimer::SetOutput(bool on)
{
    if (m_board)
        m_board->SetRelay(RelayNumber(), on);
}

TVLMRS232RelayTriggerTimerManager::TVLMRS232RelayTriggerTimerManager(TZuRelay *board, QObject *parent)
    : TVLMRelayTriggerTimerManager(parent)
    , m_board(board)
{}

std::unique_ptr<TVLMRelayTriggerTimer> TVLMRS232RelayTriggerTimerManager::CreateTimer(int relayNumber)
{
    return std::make_unique<TVLMRS232RelayTriggerTimer>(relayNumber, m_board);
}
