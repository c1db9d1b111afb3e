#pragma once
// The relay peers: an allowed entry pulses the device's relay, typically a
// door opener, for its RelayDelayMS. They act on the "identified" progress,
// after the plug-ins had their say. An entry is allowed when the person was
// found, the finger (or a plug-in) opens the door, the punch time lies in
// the finger's access window and the device names a relay.
//
// TVLMTimeIORelayOutputPeer drives USB relay modules through the relay
// library (relays from 1); TVLMTimeIORS232RelayDispPeer drives the serial
// relay board (relays 0 to 7). Both switch their relays off when they go.

#include "doorpost/outputs/vlmtriggertimer.h"
#include "doorpost/punchroad/peers/timeiopeers.h"

// TVLMRelayInfo: a relay of a USB module (empty module: the first one).
struct TVLMRelayInfo {
    QString Module;
    int RelayNumber = 0;
    bool operator==(const TVLMRelayInfo &) const = default;
};

// One pulse timer per USB relay.
class TVLMRelayTrigTimer : public TVLMRelayTriggerTimer {
    Q_OBJECT
public:
    explicit TVLMRelayTrigTimer(const TVLMRelayInfo &info)
        : TVLMRelayTriggerTimer(info.RelayNumber)
        , m_info(info)
    {}
    const TVLMRelayInfo &Info() const { return m_info; }

protected:
    void SetOutput(bool on) override;

private:
    TVLMRelayInfo m_info;
};

class TVLMRelayTrigger : public TVLMRelayTriggerTimerManager {
    Q_OBJECT
public:
    using TVLMRelayTriggerTimerManager::TVLMRelayTriggerTimerManager;

protected:
    std::unique_ptr<TVLMRelayTriggerTimer> CreateTimer(int relayNumber) override;
};

// Whether the progress is an allowed entry on a relay numbered from `firstRelay`.
bool IsAllowedEntry(const TimeIOProgress &progress, int firstRelay);

class TVLMTimeIORelayOutputPeer : public TVLMTimeIODisplayPeer {
    Q_OBJECT
public:
    // Loads the relay library (once per process).
    explicit TVLMTimeIORelayOutputPeer(QObject *owner = nullptr);
    TVLMRelayTrigger &Trigger() { return m_trigger; }
    void OnProgress(TimeIOProgress progress) override;

private:
    TVLMRelayTrigger m_trigger;
};

class TVLMTimeIORS232RelayDispPeer : public TVLMTimeIODisplayPeer {
    Q_OBJECT
public:
    explicit TVLMTimeIORS232RelayDispPeer(TZuRelay *board, QObject *owner = nullptr);
    TVLMRS232RelayTriggerTimerManager &Trigger() { return m_trigger; }
    void OnProgress(TimeIOProgress progress) override;

private:
    TVLMRS232RelayTriggerTimerManager m_trigger;
};
