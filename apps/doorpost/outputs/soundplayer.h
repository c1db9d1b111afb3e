#pragma once
// How the terminal plays its WAV files: one small interface with Qt
// Multimedia's sound effect as the real backend and a silent one that only
// remembers what it was asked to play (tests, machines without sound).
// Playing never blocks and never throws: a file that cannot be played is
// simply not heard.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace kronivo {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the WAV file and returns at once.
    virtual void Play(const QString &fileName) = 0;
};

class SilentSoundPlayer : public SoundPlayer {
public:
    void Play(const QString &fileName) override { m_played.append(fileName); }
    const QStringList &Played() const { return m_played; }

private:
    QStringList m_played;
};

// Qt Multimedia: one sound effect per file, kept for the next time.
std::unique_ptr<SoundPlayer> MakeSystemSoundPlayer();

// The process's player (the system one unless replaced); setting null
// brings the system one back.
SoundPlayer &CurrentSoundPlayer();
void SetSoundPlayer(std::unique_ptr<SoundPlayer> player);

} // namespace kronivo
