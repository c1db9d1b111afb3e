/*
 * Keeps the peers in lists of guarded pointers and fans each event out in a fixed order.
 * HandleInput takes one input through cancel, start, process, result and AfterResult.
 * NotifyProgress relays the process peer's reports, and ApplyConfig passes the configuration on.
 * Every loop and index lookup works on a snapshot of the peers still alive, so a destroyed peer is
 * skipped.
 */
#include "doorpost/punchroad/controller/timeiocontroller.h"

#include "doorpost/punchroad/inputs/timeioimagesensorinputpeer.h"
#include "doorpost/punchroad/peers/timeioresult.h"

#include "biometrics/readers/imagesensor.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <exception>

TVLMTimeIOController::TVLMTimeIOController(QObject *owner)
    : kronivo::TimeIOHub(owner)
{}

TVLMTimeIOController::~TVLMTimeIOController()
{
    for (TVLMTimeIOInputPeer *peer : alive(m_inputPeers))
        peer->SetController(nullptr);
    m_processPeer = nullptr;
}

template <class Peer>
std::vector<Peer *> TVLMTimeIOController::alive(const std::vector<QPointer<Peer>> &peers)
{
    // A copy: a peer may join or leave while the others are being told.
    std::vector<Peer *> list;
    for (const QPointer<Peer> &peer : peers) {
        // Destroyed peers are left out, but their null entries stay in the member vectors.
        if (peer)
            list.push_back(peer.data());
    }
    return list;
}

void TVLMTimeIOController::AddDisplayPeer(TVLMTimeIODisplayPeer *peer)
{
    // Display and plug-in peers are not checked for duplicates, so one added twice hears every
    // event twice.
    if (peer)
        m_displayPeers.emplace_back(peer);
}

void TVLMTimeIOController::AddPlugInPeer(TVLMTimeIOPlugInPeer *peer)
{
    if (peer)
        m_plugInPeers.emplace_back(peer);
}

void TVLMTimeIOController::SetProcessPeer(TVLMTimeIOProcessPeer *peer)
{
    if (peer == m_processPeer)
        return;
    m_processPeer = peer;
    if (peer)
        peer->SetController(this);
}

void TVLMTimeIOController::AddInputPeer(TVLMTimeIOInputPeer *peer)
{
    if (peer && std::find(m_inputPeers.begin(), m_inputPeers.end(), peer) == m_inputPeers.end())
        m_inputPeers.emplace_back(peer);
}

void TVLMTimeIOController::RemoveInputPeer(TVLMTimeIOInputPeer *peer)
{
    // This also purges entries whose peer has been destroyed.
    std::erase_if(m_inputPeers, [peer](const QPointer<TVLMTimeIOInputPeer> &p) { return !p || p == peer; });
}

int TVLMTimeIOController::InputPeerCount() const
{
    return int(alive(m_inputPeers).size());
}

TVLMTimeIOInputPeer *TVLMTimeIOController::GetInputPeer(int index) const
{
    const auto peers = alive(m_inputPeers);
    // The index counts live peers only: with entries [A, destroyed, B], index 1 is B. An index out
    // of range gives null.
    return index >= 0 && index < int(peers.size()) ? peers[size_t(index)] : nullptr;
}

int TVLMTimeIOController::DisplayPeerCount() const
{
    return int(alive(m_displayPeers).size());
}

TVLMTimeIODisplayPeer *TVLMTimeIOController::GetDisplayPeer(int index) const
{
    const auto peers = alive(m_displayPeers);
    return index >= 0 && index < int(peers.size()) ? peers[size_t(index)] : nullptr;
}

int TVLMTimeIOController::PlugInPeerCount() const
{
    return int(alive(m_plugInPeers).size());
}

TVLMTimeIOPlugInPeer *TVLMTimeIOController::GetPlugInPeer(int index) const
{
    const auto peers = alive(m_plugInPeers);
    return index >= 0 && index < int(peers.size()) ? peers[size_t(index)] : nullptr;
}

void TVLMTimeIOController::HandleInput(TVLMTimeIOInputPeer *inputPeer, TVLMTimeIOInput &input)
{
    // Every input peer cancels, including the one that produced this input.
    for (TVLMTimeIOInputPeer *peer : alive(m_inputPeers))
        peer->CancelInput();
    for (TVLMTimeIOPlugInPeer *peer : alive(m_plugInPeers))
        peer->OnInputStarted(input);
    for (TVLMTimeIODisplayPeer *peer : alive(m_displayPeers))
        peer->OnInputStarted(input);

    // The process peer fills this one result, and then each display peer, each plug-in peer and
    // AfterResult read it in turn.
    const auto result = std::make_unique<TVLMTimeIOProcessResult>();
    try {
        // Without a process peer, the peers still hear a default-constructed result.
        if (m_processPeer)
            m_processPeer->Execute(inputPeer, input, *result);
        for (TVLMTimeIODisplayPeer *peer : alive(m_displayPeers))
            peer->OnResult(*result);
        for (TVLMTimeIOPlugInPeer *peer : alive(m_plugInPeers))
            peer->OnResult(*result);
        // An exception at any stage skips the later ones: one thrown by a display peer means no
        // plug-in peer hears the result and AfterResult is not called.
        AfterResult(*result);
    } catch (const std::exception &error) {
        // The terminal keeps running for the next touch; the failure is logged.
        qCritical() << "An input could not be handled:" << error.what();
    }
}

void TVLMTimeIOController::NotifyProgress(TVLMTimeIOProcessPeer *, const TimeIOProgress &progress)
{
    for (TVLMTimeIOPlugInPeer *peer : alive(m_plugInPeers))
        peer->OnProgress(progress);
    for (TVLMTimeIODisplayPeer *peer : alive(m_displayPeers))
        peer->OnProgress(progress);
}

void TVLMTimeIOController::ResetInputs()
{
    for (TVLMTimeIOInputPeer *peer : alive(m_inputPeers))
        peer->Reset();
}

QString TVLMTimeIOController::AttachedReaderName() const
{
    for (TVLMTimeIOInputPeer *peer : alive(m_inputPeers)) {
        // The first live input peer that is an image-sensor reader with a sensor gives the name;
        // with none, the name is empty.
        auto *reader = qobject_cast<TVLMTimeIOImageSensorInputPeer *>(peer);
        if (reader && reader->Sensor())
            return reader->Sensor()->GetInfo().DeviceName();
    }
    return {};
}

std::optional<int> TVLMTimeIOController::EnrolledSampleCount() const
{
    // No process peer gives no value, as distinct from zero samples.
    if (!m_processPeer)
        return std::nullopt;
    return m_processPeer->GetSampleCount();
}

void TVLMTimeIOController::ReloadSamples()
{
    if (m_processPeer)
        m_processPeer->Reload();
}

void TVLMTimeIOController::ApplyConfig()
{
    // The base class's step runs before any peer is handed Config().
    TVLMTimeIOPeer::ApplyConfig();
    for (TVLMTimeIOInputPeer *peer : alive(m_inputPeers))
        peer->UpdateConfig(Config());
    if (m_processPeer)
        m_processPeer->UpdateConfig(Config());
    for (TVLMTimeIODisplayPeer *peer : alive(m_displayPeers))
        peer->UpdateConfig(Config());
}
