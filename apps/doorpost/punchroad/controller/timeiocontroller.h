#pragma once
// TVLMTimeIOController: the one place that decides in which order the peers
// hear of an input, so that a punch looks the same on every output.
//
// For one input: every input peer cancels what it half collected; the
// plug-in peers, then the display peers, hear that it started; the process
// peer works on it and reports its progress (identified, details loaded),
// each report going to the plug-in peers first, then to the display peers
// (a plug-in may withdraw the door permission before a relay acts on it);
// then the display peers, then the plug-in peers, hear the result; last
// comes AfterResult. An unidentified input produces no progress.

#include "doorpost/punchroad/controller/terminalconsole.h"
#include "doorpost/punchroad/peers/timeiopeers.h"

#include <vector>

class TVLMTimeIOController : public kronivo::TimeIOHub, public kronivo::TerminalConsole {
    Q_OBJECT
public:
    explicit TVLMTimeIOController(QObject *owner = nullptr);
    // Detaches every input peer first, so none refers to a dead controller.
    ~TVLMTimeIOController() override;

    void AddDisplayPeer(TVLMTimeIODisplayPeer *peer);
    void AddPlugInPeer(TVLMTimeIOPlugInPeer *peer);
    TVLMTimeIOProcessPeer *ProcessPeer() const { return m_processPeer; }
    // A different peer becomes the process peer and gets this controller.
    void SetProcessPeer(TVLMTimeIOProcessPeer *peer);
    void AddInputPeer(TVLMTimeIOInputPeer *peer) override;
    void RemoveInputPeer(TVLMTimeIOInputPeer *peer) override;

    int InputPeerCount() const;
    TVLMTimeIOInputPeer *GetInputPeer(int index) const;
    int DisplayPeerCount() const;
    TVLMTimeIODisplayPeer *GetDisplayPeer(int index) const;
    int PlugInPeerCount() const;
    TVLMTimeIOPlugInPeer *GetPlugInPeer(int index) const;

    void HandleInput(TVLMTimeIOInputPeer *inputPeer, TVLMTimeIOInput &input) override;
    // The progress fan-out: plug-in peers, then display peers.
    void NotifyProgress(TVLMTimeIOProcessPeer *peer, const TimeIOProgress &progress) override;
    // Reset on every input peer, in order.
    void ResetInputs() override;

    // What the configuration dialog's system tab shows and repairs.
    QString AttachedReaderName() const override;
    std::optional<int> EnrolledSampleCount() const override;
    void ReloadSamples() override;
    // What the window asks besides: a plain controller has no connection.
    TVLMADOConnection *MainConnection() const override { return nullptr; }
    void ReapplyConfig(TVLMGatelogConfig *config) override { UpdateConfig(config); }

    // The configuration reaches every input peer, the process peer and every
    // display peer; plug-in peers are not configured.
    void ApplyConfig() override;
    // Called last on every input.
    virtual void AfterResult(TVLMTimeIOProcessResult &result) { Q_UNUSED(result); }

private:
    template <class Peer>
    static std::vector<Peer *> alive(const std::vector<QPointer<Peer>> &peers);

    std::vector<QPointer<TVLMTimeIOInputPeer>> m_inputPeers;
    std::vector<QPointer<TVLMTimeIODisplayPeer>> m_displayPeers;
    std::vector<QPointer<TVLMTimeIOPlugInPeer>> m_plugInPeers;
    QPointer<TVLMTimeIOProcessPeer> m_processPeer;
};
