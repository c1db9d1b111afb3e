#pragma once
// The terminal's peers around one controller: input peers turn something
// that happened (a finger on a reader, a typed key code) into an input; one
// process peer identifies the person and stores the punch; display peers
// (screen, sound, relays) and plug-in peers react to the start of an input,
// to the progress of its processing and to its result. Everything runs on
// the user-interface thread.
//
// Peers are QObjects owned by their parent (the controller, for the peers
// start-up makes); the controller's lists only refer to them and forget a
// peer when it is destroyed. Peers know the controller only as the hub
// declared here, which it implements: the controller knows the peers, never
// the other way round.

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

#include "doorpost/punchroad/peers/timeioinput.h"

class TVLMGatelogConfig;
class TVLMTimeIOInputPeer;
class TVLMTimeIOProcessPeer;
class TVLMTimeIOProcessResult;

class TVLMTimeIOPeer : public QObject {
    Q_OBJECT
public:
    explicit TVLMTimeIOPeer(QObject *owner = nullptr)
        : QObject(owner)
    {}

    TVLMGatelogConfig *Config() const { return m_config; }
    // A different configuration is stored and applied; the same one: nothing.
    virtual void SetConfig(TVLMGatelogConfig *config);
    // Reads what the peer needs from Config().
    virtual void ApplyConfig() {}
    // Brings the peer's device back to its starting state.
    virtual void Reset() {}
    // The stored configuration changed inside: apply it again; another one: SetConfig.
    void UpdateConfig(TVLMGatelogConfig *config);

private:
    TVLMGatelogConfig *m_config = nullptr; // not owned
};

namespace kronivo {

// What the peers hand their work to (the controller): inputs go down the
// punch road, the process peer's progress goes out to the outputs.
class TimeIOHub : public TVLMTimeIOPeer {
    Q_OBJECT
public:
    using TVLMTimeIOPeer::TVLMTimeIOPeer;

    // The punch road for one input; input peers call it.
    virtual void HandleInput(TVLMTimeIOInputPeer *inputPeer, TVLMTimeIOInput &input) = 0;
    // The process peer's progress, for the outputs.
    virtual void NotifyProgress(TVLMTimeIOProcessPeer *peer, const TimeIOProgress &progress) = 0;
    // Input peers join and leave through TVLMTimeIOInputPeer::SetController.
    virtual void AddInputPeer(TVLMTimeIOInputPeer *peer) = 0;
    virtual void RemoveInputPeer(TVLMTimeIOInputPeer *peer) = 0;
};

} // namespace kronivo

class TVLMTimeIOInputPeer : public TVLMTimeIOPeer {
    Q_OBJECT
public:
    explicit TVLMTimeIOInputPeer(QObject *owner = nullptr)
        : TVLMTimeIOPeer(owner)
    {}
    ~TVLMTimeIOInputPeer() override;

    kronivo::TimeIOHub *Controller() const;
    // Leaves the old controller's input list and joins the new one's.
    void SetController(kronivo::TimeIOHub *controller);
    // Drops whatever the peer half collected from the user.
    virtual void CancelInput() {}
    // The configured device's name, recorded as the source of its punches.
    QString DeviceName() const { return m_deviceName; }
    void SetDeviceName(const QString &name) { m_deviceName = name; }

private:
    QPointer<kronivo::TimeIOHub> m_controller;
    QString m_deviceName;
};

class TVLMTimeIODisplayPeer : public TVLMTimeIOPeer {
    Q_OBJECT
public:
    using ProgressHook = std::function<void(TVLMTimeIODisplayPeer *, const TimeIOProgress &)>;
    using ResultHook = std::function<void(TVLMTimeIODisplayPeer *, TVLMTimeIOProcessResult &)>;
    using InputHook = std::function<void(TVLMTimeIODisplayPeer *, TVLMTimeIOInput &)>;

    explicit TVLMTimeIODisplayPeer(QObject *owner = nullptr)
        : TVLMTimeIOPeer(owner)
    {}

    virtual bool GetVisible() const { return false; }
    virtual void SetVisible(bool visible) { Q_UNUSED(visible); }
    int MonitorIndex() const { return m_monitorIndex; }
    virtual void SetMonitorIndex(int index) { m_monitorIndex = index; }
    bool DisplayFlag() const { return m_displayFlag; }
    virtual void SetDisplayFlag(bool flag) { m_displayFlag = flag; }

    // The processing reached a step (its own copy of the record).
    virtual void OnProgress(TimeIOProgress progress);
    // The processing ended.
    virtual void OnResult(TVLMTimeIOProcessResult &result);
    // An input arrived and is about to be processed.
    virtual void OnInputStarted(TVLMTimeIOInput &input);
    // The punch counters of a synchronised installation: all punches, and
    // those made here (not from the server).
    virtual void ShowSyncCounts(int total, int local)
    {
        Q_UNUSED(total);
        Q_UNUSED(local);
    }

    // Optional hooks the base notifications call.
    void SetProgressHook(ProgressHook hook) { m_onProgress = std::move(hook); }
    void SetResultHook(ResultHook hook) { m_onResult = std::move(hook); }
    void SetInputStartedHook(InputHook hook) { m_onInputStarted = std::move(hook); }

private:
    ProgressHook m_onProgress;
    ResultHook m_onResult;
    InputHook m_onInputStarted;
    bool m_displayFlag = false;
    int m_monitorIndex = 0;
};

// An output of a plug-in library; the controller keeps these in a list of
// their own and tells them first.
class TVLMTimeIOPlugInPeer : public TVLMTimeIODisplayPeer {
    Q_OBJECT
public:
    using TVLMTimeIODisplayPeer::TVLMTimeIODisplayPeer;
};

class TVLMTimeIOProcessPeer : public TVLMTimeIOPeer {
    Q_OBJECT
public:
    explicit TVLMTimeIOProcessPeer(QObject *owner = nullptr)
        : TVLMTimeIOPeer(owner)
    {}

    kronivo::TimeIOHub *Controller() const;
    void SetController(kronivo::TimeIOHub *controller);

    // Does the work and fills the result.
    virtual bool Process(TVLMTimeIOInputPeer *inputPeer, TVLMTimeIOInput &input, TVLMTimeIOProcessResult &result);
    // How many enrolled samples the peer searches.
    virtual int GetSampleCount() { return 0; }
    // Reads the peer's data from the database again.
    virtual void Reload() {}

    // Process, timed: the result's ElapsedMs becomes the whole processing time.
    bool Execute(TVLMTimeIOInputPeer *inputPeer, TVLMTimeIOInput &input, TVLMTimeIOProcessResult &result);
    // Hands the record to the controller's progress fan-out.
    void NotifyProgress(const TimeIOProgress &progress);

private:
    QPointer<kronivo::TimeIOHub> m_controller;
};

// Milliseconds on a steady clock, for the processing times shown.
qint64 TickCountMs();
