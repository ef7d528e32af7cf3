/*
 * Creates audio players through a replaceable factory, falling back to the multimedia player, and
 * keeps two shared players, an alarm player and a lecture player, each made on first use and
 * dropped by resetAudioPlayers. RecordingAudioPlayer logs each command as text and tracks the open
 * file and a playing flag.
 */
#include "platform/AudioPlayer.h"

#include <QFileInfo>

namespace {
AudioPlayerFactory &factorySlot()
{
    static AudioPlayerFactory factory;
    return factory;
}
std::unique_ptr<AudioPlayer> &alarmSlot()
{
    static std::unique_ptr<AudioPlayer> player;
    return player;
}
std::unique_ptr<AudioPlayer> &lectureSlot()
{
    static std::unique_ptr<AudioPlayer> player;
    return player;
}
} // namespace

// The program's own player (Qt Multimedia); defined with it.
std::unique_ptr<AudioPlayer> makeMultimediaPlayer();

void setAudioPlayerFactory(AudioPlayerFactory factory) { factorySlot() = std::move(factory); }

std::unique_ptr<AudioPlayer> makeAudioPlayer() { return factorySlot() ? factorySlot()() : makeMultimediaPlayer(); }

AudioPlayer &alarmPlayer()
{
    // Made on first use from the factory current at that moment; after resetAudioPlayers, the next
    // call makes a new player.
    if (!alarmSlot())
        alarmSlot() = makeAudioPlayer();
    return *alarmSlot();
}

AudioPlayer &lecturePlayer()
{
    if (!lectureSlot())
        lectureSlot() = makeAudioPlayer();
    return *lectureSlot();
}

// Gives nullptr until lecturePlayer has made the player, and makes none itself.
AudioPlayer *lecturePlayerIfMade() { return lectureSlot().get(); }

void resetAudioPlayers()
{
    alarmSlot().reset();
    lectureSlot().reset();
}

void RecordingAudioPlayer::open(const QString &nativeFile)
{
    m_commands << QStringLiteral("Open ") + nativeFile;
    // A file that does not exist leaves the player with no file open.
    m_file = QFileInfo::exists(nativeFile) ? nativeFile : QString();
    m_playing = false;
}

void RecordingAudioPlayer::close()
{
    m_commands << QStringLiteral("Close");
    m_file.clear();
    m_playing = false;
}

void RecordingAudioPlayer::play()
{
    m_commands << QStringLiteral("Play");
    // Play counts as playing only while isOpen holds.
    m_playing = isOpen();
}

void RecordingAudioPlayer::stop()
{
    m_commands << QStringLiteral("Stop");
    m_playing = false;
}
