#pragma once
// Relay pulses. A trigger timer switches its output on when started and off
// when it runs out; starting it again before then extends the pulse. A
// manager keeps one timer per relay, and switches every relay still on off
// when it goes, so that no door stays open after its peer or the program
// has ended.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <memory>
#include <vector>

#include "doorpost/outputs/zurelay.h"

namespace kronivo {
class PulseClock;
}

class TVLMTriggerTimer : public QObject {
    Q_OBJECT
public:
    explicit TVLMTriggerTimer(QObject *parent = nullptr);
    ~TVLMTriggerTimer() override;

    // Pulses run on this clock instead of real time (not owned; null: real time).
    void SetClock(kronivo::PulseClock *clock) { m_clock = clock; }
    // Off, output on, then on again for `ms`.
    void Start(int ms);
    bool Done() const { return m_done; }
    bool Running() const { return m_running; }
    // The pulse ends now: off, output off, done.
    void Expire();

protected:
    virtual void SetOutput(bool on) { Q_UNUSED(on); }

private:
    void stop();

    QTimer m_timer;
    kronivo::PulseClock *m_clock = nullptr;
    int m_clockId = 0;
    bool m_running = false;
    bool m_done = false;
};

class TVLMRelayTriggerTimer : public TVLMTriggerTimer {
    Q_OBJECT
public:
    explicit TVLMRelayTriggerTimer(int relayNumber, QObject *parent = nullptr)
        : TVLMTriggerTimer(parent)
        , m_relayNumber(relayNumber)
    {}
    int RelayNumber() const { return m_relayNumber; }

private:
    int m_relayNumber;
};

class TVLMRelayTriggerTimerManager : public QObject {
    Q_OBJECT
public:
    explicit TVLMRelayTriggerTimerManager(QObject *parent = nullptr);
    // Every relay still on is switched off.
    ~TVLMRelayTriggerTimerManager() override;

    void SetClock(kronivo::PulseClock *clock) { m_clock = clock; }
    // Forgets finished timers, then pulses the relay for `ms` (extending a
    // pulse still running on it).
    void Trigger(int relayNumber, int ms);
    int TimerCount() const { return int(m_timers.size()); }
    // Switches every running pulse off now.
    void SwitchAllOff();

protected:
    virtual std::unique_ptr<TVLMRelayTriggerTimer> CreateTimer(int relayNumber);

private:
    std::vector<std::unique_ptr<TVLMRelayTriggerTimer>> m_timers;
    kronivo::PulseClock *m_clock = nullptr;
};

// A pulse on a relay of the serial board.
class TVLMRS232RelayTriggerTimer : public TVLMRelayTriggerTimer {
    Q_OBJECT
public:
    TVLMRS232RelayTriggerTimer(int relayNumber, TZuRelay *board);

protected:
    void SetOutput(bool on) override;

private:
    QPointer<TZuRelay> m_board; // cleared when the board goes
};

class TVLMRS232RelayTriggerTimerManager : public TVLMRelayTriggerTimerManager {
    Q_OBJECT
public:
    explicit TVLMRS232RelayTriggerTimerManager(TZuRelay *board, QObject *parent = nullptr);
    TZuRelay *Board() const { return m_board; }

protected:
    std::unique_ptr<TVLMRelayTriggerTimer> CreateTimer(int relayNumber) override;

private:
    QPointer<TZuRelay> m_board;
};
