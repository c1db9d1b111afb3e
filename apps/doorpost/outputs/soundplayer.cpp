/*
 * Keeps one player for the whole process, made on first use as the Qt one. The Qt player caches
 * one sound effect per file name, so a file's source is set once and later plays reuse it.
 */
#include "doorpost/outputs/soundplayer.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtMultimedia/QSoundEffect>

#include <unordered_map>

namespace kronivo {
namespace {

class QtSoundPlayer : public SoundPlayer {
public:
    void Play(const QString &fileName) override
    {
        // operator[] inserts an empty slot for a new name, filled just below.
        std::unique_ptr<QSoundEffect> &effect = m_effects[fileName];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(fileName));
        }
        effect->play(); // asynchronous; a file it cannot load stays silent
    }

private:
    std::unordered_map<QString, std::unique_ptr<QSoundEffect>> m_effects;
};

std::unique_ptr<SoundPlayer> &playerSlot()
{
    static std::unique_ptr<SoundPlayer> player;
    return player;
}

} // namespace

std::unique_ptr<SoundPlayer> MakeSystemSoundPlayer()
{
    return std::make_unique<QtSoundPlayer>();
}

SoundPlayer &CurrentSoundPlayer()
{
    std::unique_ptr<SoundPlayer> &player = playerSlot();
    // This also holds after SetSoundPlayer(nullptr), which brings the system player back.
    if (!player)
        player = MakeSystemSoundPlayer();
    return *player;
}

void SetSoundPlayer(std::unique_ptr<SoundPlayer> player)
{
    playerSlot() = std::move(player);
}

} // namespace kronivo
