#pragma once
// TVLMTimeIOSoundDisplayPeer: plays the WAV file configured for the outcome
// of each input (in, out, not found, bad sample, duplicate...).

#include "doorpost/punchroad/peers/timeiopeers.h"

#include <memory>

class TVLMGatelogConfigSounds;
class TVLMTimeIOProcessResult;

class TVLMTimeIOSoundDisplayPeer : public TVLMTimeIODisplayPeer {
    Q_OBJECT
public:
    explicit TVLMTimeIOSoundDisplayPeer(QObject *owner = nullptr);
    ~TVLMTimeIOSoundDisplayPeer() override;

    // The sound item the result plays, -1 for none: 0 a stored in, 1 a
    // stored out, 2 not found, 3 stored as neither (or not stored), 4 a bad
    // sample, 6 a duplicate.
    static int SoundIndex(TVLMTimeIOProcessResult &result);

    TVLMGatelogConfigSounds *Sounds() const { return m_sounds.get(); }
    void ApplyConfig() override;
    void OnResult(TVLMTimeIOProcessResult &result) override;

private:
    std::unique_ptr<TVLMGatelogConfigSounds> m_sounds;
};
