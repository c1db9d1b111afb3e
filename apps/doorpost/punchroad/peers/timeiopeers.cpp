/*
 * Implements the shared behaviour of the peers. A configuration is stored and applied only when it
 * changes. An input peer joins its controller's input list and leaves it again, including on
 * destruction. Display peers pass each notification to an optional hook. The process peer times
 * its own Process through Execute, and TickCountMs is the steady millisecond clock those timings
 * read.
 */
#include "doorpost/punchroad/peers/timeiopeers.h"

#include "doorpost/punchroad/peers/timeioresult.h"

#include <QtCore/QElapsedTimer>

void TVLMTimeIOPeer::SetConfig(TVLMGatelogConfig *config)
{
    if (config == m_config)
        return;
    m_config = config;
    ApplyConfig();
}

void TVLMTimeIOPeer::UpdateConfig(TVLMGatelogConfig *config)
{
    // Only the same pointer differs from SetConfig: SetConfig would return early, so changed
    // contents are applied here directly.
    if (config == m_config)
        ApplyConfig();
    else
        SetConfig(config);
}

TVLMTimeIOInputPeer::~TVLMTimeIOInputPeer()
{
    // Leaves the controller's input list, so the controller keeps no pointer to a destroyed peer.
    SetController(nullptr);
}

kronivo::TimeIOHub *TVLMTimeIOInputPeer::Controller() const
{
    return m_controller;
}

void TVLMTimeIOInputPeer::SetController(kronivo::TimeIOHub *controller)
{
    if (controller == m_controller)
        return;
    // The old controller drops this peer before the pointer is replaced. Being a QPointer,
    // m_controller is already null if that controller was destroyed.
    if (m_controller)
        m_controller->RemoveInputPeer(this);
    m_controller = controller;
    if (controller)
        controller->AddInputPeer(this);
}

void TVLMTimeIODisplayPeer::OnProgress(TimeIOProgress progress)
{
    if (m_onProgress)
        m_onProgress(this, progress);
}

void TVLMTimeIODisplayPeer::OnResult(TVLMTimeIOProcessResult &result)
{
    if (m_onResult)
        m_onResult(this, result);
}

void TVLMTimeIODisplayPeer::OnInputStarted(TVLMTimeIOInput &input)
{
    if (m_onInputStarted)
        m_onInputStarted(this, input);
}

kronivo::TimeIOHub *TVLMTimeIOProcessPeer::Controller() const
{
    return m_controller;
}

void TVLMTimeIOProcessPeer::SetController(kronivo::TimeIOHub *controller)
{
    m_controller = controller;
}

bool TVLMTimeIOProcessPeer::Process(TVLMTimeIOInputPeer *, TVLMTimeIOInput &, TVLMTimeIOProcessResult &)
{
    return false;
}

bool TVLMTimeIOProcessPeer::Execute(TVLMTimeIOInputPeer *inputPeer, TVLMTimeIOInput &input, TVLMTimeIOProcessResult &result)
{
    const qint64 start = TickCountMs();
    const bool done = Process(inputPeer, input, result);
    // Overwrites the identification time Process may have set with the whole span: start 1000, end
    // 1250 gives 250.
    result.ElapsedMs = TickCountMs() - start;
    return done;
}

void TVLMTimeIOProcessPeer::NotifyProgress(const TimeIOProgress &progress)
{
    if (m_controller)
        m_controller->NotifyProgress(this, progress);
}

qint64 TickCountMs()
{
    // Started once, on the first call; readings count from then, so only differences between them
    // mean anything.
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}
