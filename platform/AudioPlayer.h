#pragma once
// A sound player with the commands the windows give it: Open a file, Prev
// (back to the start), Play, Stop, Close. The alarm of the question windows
// and the lectures use separate players, so a new lecture never stops or
// closes the alarm.
//
// The program's players play through Qt Multimedia and wake the sound system
// only when they first play; tests install a factory that makes recording
// players, so no test needs a sound device.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioPlayer() override = default;

    // Opens a file (native path). A missing or unplayable file is no error:
    // the player stays closed and Play does nothing.
    virtual void open(const QString &nativeFile) = 0;
    virtual void close() = 0;
    virtual void prev() = 0; // back to the start
    virtual void play() = 0; // plays in the background from where it stands
    virtual void stop() = 0;
    virtual bool isOpen() const = 0;
    virtual bool isPlaying() const = 0;
    // The file last opened ("" when closed).
    virtual QString fileName() const = 0;
};

using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;
// The factory in use; empty means the program's own Qt Multimedia player.
void setAudioPlayerFactory(AudioPlayerFactory factory);
std::unique_ptr<AudioPlayer> makeAudioPlayer();

// The two players of the program, made on first use by the factory in use.
AudioPlayer &alarmPlayer();
AudioPlayer &lecturePlayer();
// The lecture player when one has been made, else nullptr: stopping or
// closing a lecture that never played makes no player.
AudioPlayer *lecturePlayerIfMade();
// Drops both players (tests, between cases).
void resetAudioPlayers();

// A player that plays nothing: it records every command ("Open <file>",
// "Close", "Prev", "Play", "Stop"), oldest first.
class RecordingAudioPlayer : public AudioPlayer {
    Q_OBJECT
public:
    using AudioPlayer::AudioPlayer;
    void open(const QString &nativeFile) override;
    void close() override;
    void prev() override { m_commands << QStringLiteral("Prev"); }
    void play() override;
    void stop() override;
    bool isOpen() const override { return !m_file.isEmpty(); }
    bool isPlaying() const override { return m_playing; }
    QString fileName() const override { return m_file; }
    const QStringList &commands() const { return m_commands; }

private:
    QStringList m_commands;
    QString m_file;
    bool m_playing = false;
};
