/*
 * Maps each result to a sound item, looks that item up in the configured sounds and plays its file
 * from the data folder without waiting. The sounds are a private copy, refreshed on each
 * ApplyConfig.
 */
#include "doorpost/outputs/timeiosounddisplaypeer.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/outputs/soundplayer.h"
#include "doorpost/punchroad/peers/timeioresult.h"

#include "framework/config/initconfig.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

TVLMTimeIOSoundDisplayPeer::TVLMTimeIOSoundDisplayPeer(QObject *owner)
    : TVLMTimeIODisplayPeer(owner)
    , m_sounds(zu::create<TVLMGatelogConfigSounds>())
{}

TVLMTimeIOSoundDisplayPeer::~TVLMTimeIOSoundDisplayPeer() = default;

int TVLMTimeIOSoundDisplayPeer::SoundIndex(TVLMTimeIOProcessResult &result)
{
    // Not found with a bad sample gives 4 and without one gives 2. A found result goes by what it
    // shows as stored.
    if (!result.Found)
        return result.BadSample ? 4 : 2;
    switch (result.ShownStoredFlag()) {
    case TVLMTimeLogRecord::stIn: return 0;
    case TVLMTimeLogRecord::stOut: return 1;
    case TVLMTimeLogRecord::stNeither:
    // An automatic punch stored as it was meant, undecided.
    case kronivo::codeOf(kronivo::storedAs(kronivo::PunchInOut::Automatic)): return 3;
    case TVLMTimeLogRecord::stDuplicate: return 6;
    default: return -1;
    }
}

void TVLMTimeIOSoundDisplayPeer::ApplyConfig()
{
    TVLMTimeIODisplayPeer::ApplyConfig();
    // Without a configuration the previous sounds stay.
    if (Config())
        m_sounds->Assign(Config()->Sounds());
}

void TVLMTimeIOSoundDisplayPeer::OnResult(TVLMTimeIOProcessResult &result)
{
    TVLMTimeIODisplayPeer::OnResult(result);
    const TVLMGatelogConfigSound *sound = m_sounds->GetSound(SoundIndex(result));
    if (!sound || sound->FileName.isEmpty())
        return;
    // A name without a folder is one of the program's own sounds.
    const QString file = QDir(kronivo::dataFolder()).filePath(sound->FileName);
    // A missing file plays nothing rather than failing.
    if (QFileInfo(file).isFile())
        kronivo::CurrentSoundPlayer().Play(file);
}
