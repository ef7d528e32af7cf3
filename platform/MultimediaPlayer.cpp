// The program's sound player on Qt Multimedia.
//
// The GStreamer backend is used on purpose: it finds the kind of a file by
// its content (lecture packs deliver their audio under ".dat"), and it falls
// back to a silent sink on a machine without a sound device, where the other
// backend brings the program down.
#include "platform/AudioPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace {

void chooseBackend()
{
    static const bool chosen = [] {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
        // The players are kept until the end of the run; they must go while
        // the application object still exists, not among the static
        // destructors after it.
        qAddPostRoutine(resetAudioPlayers);
        return true;
    }();
    Q_UNUSED(chosen);
}

// The sound backend (media player and audio output) is made when the first
// sound plays, not before: opening a file only takes note of it. So a session
// that never sounds the alarm or a lecture never wakes the sound system, and
// a machine without a sound server stays quiet at every start.
class MultimediaPlayer : public AudioPlayer {
public:
    MultimediaPlayer() = default;
    ~MultimediaPlayer() override
    {
        if (m_player)
            m_player->stop();
    }

    void open(const QString &nativeFile) override
    {
        close();
        const QFileInfo info(nativeFile);
        if (!info.isFile() || !info.isReadable())
            return;
        m_file = nativeFile;
        m_url = QUrl::fromLocalFile(info.absoluteFilePath());
        if (m_player)
            m_player->setSource(m_url);
    }

    void close() override
    {
        if (m_player) {
            m_player->stop();
            m_player->setSource(QUrl());
        }
        m_file.clear();
        m_url.clear();
    }

    void prev() override
    {
        // Without a backend nothing has played yet: the sound stands at its start.
        if (isOpen() && m_player)
            m_player->setPosition(0);
    }

    void play() override
    {
        if (!isOpen())
            return;
        if (!m_player) {
            makeBackend();
            m_player->setSource(m_url);
        }
        m_player->play();
    }

    void stop() override
    {
        if (m_player)
            m_player->stop();
    }
    bool isOpen() const override { return !m_file.isEmpty(); }
    bool isPlaying() const override { return m_player && m_player->playbackState() == QMediaPlayer::PlayingState; }
    QString fileName() const override { return m_file; }

private:
    void makeBackend()
    {
        m_output = new QAudioOutput(this);
        m_player = new QMediaPlayer(this);
        m_player->setAudioOutput(m_output);
        // A file the backend cannot play is no error for the learner: the
        // lecture or alarm simply stays silent.
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [](QMediaPlayer::Error, const QString &message) { qWarning("sound player: %s", qPrintable(message)); });
    }

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QString m_file;
    QUrl m_url;
};

} // namespace

std::unique_ptr<AudioPlayer> makeMultimediaPlayer()
{
    chooseBackend();
    return std::make_unique<MultimediaPlayer>();
}
