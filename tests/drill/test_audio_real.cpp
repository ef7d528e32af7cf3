// The program's own sound player on the machine's GStreamer: a demo lecture
// (Ogg Vorbis delivered under ".dat") and the alarm really play. Without a
// sound device GStreamer falls back to a silent sink, so this runs on build
// machines too; it is skipped, saying why, when GStreamer cannot build any
// audio output at all. The sound system is woken by the first sound played,
// never by opening, rewinding, stopping or closing.
#include "platform/AudioPlayer.h"
#include "support/Waits.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#ifdef TESSERIN_DEMO_PRISTINE_DIR

namespace {

// How one play went.
struct PlayRun {
    bool reachedPlaying = false;
    qint64 furthest = 0;
    QString error;
};

// Plays the file until 300 ms of it have played (or it fails) and reports
// how it went. The state and the position are taken from the media player's
// signals as well as looked at between events, so a busy machine that runs
// this test late misses neither; the wait itself is bounded by the patience of
// the tests, not by the length of the sound.
PlayRun playFor(AudioPlayer &player, const QString &file)
{
    PlayRun run;
    player.close();
    player.open(file);
    player.prev();
    player.play();
    auto *media = player.findChild<QMediaPlayer *>();
    if (!media) {
        run.error = QStringLiteral("the player has no media player inside");
        return run;
    }
    const auto look = [&] {
        run.reachedPlaying = run.reachedPlaying || player.isPlaying();
        run.furthest = std::max(run.furthest, media->position());
    };
    QObject watching; // the connections end with it
    QObject::connect(media, &QMediaPlayer::playbackStateChanged, &watching, look);
    QObject::connect(media, &QMediaPlayer::positionChanged, &watching, look);
    look();
    // Whether it got there is for the caller to judge from the run.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            look();
            return run.furthest >= 300 || media->error() != QMediaPlayer::NoError;
        },
        fixtures::kPatienceMs));
    if (media->error() != QMediaPlayer::NoError)
        run.error = media->errorString();
    player.close();
    return run;
}

} // namespace

TEST(RealSoundPlayer, ALectureUnderItsPackNameAndTheAlarmPlay)
{
    setAudioPlayerFactory({});
    resetAudioPlayers();
    QTemporaryDir dir;
    // The pack's name: a ".dat" file whose content says what it is.
    const QString lecture = dir.filePath(QStringLiteral("1001-1.dat"));
    const QString alarm = dir.filePath(QStringLiteral("alarm.wav"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERIN_DEMO_PRISTINE_DIR "/KOR/1001-1.dat"), lecture));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERIN_DEMO_PRISTINE_DIR "/alarm.wav"), alarm));

    const PlayRun lectureRun = playFor(lecturePlayer(), lecture);
    if (!lectureRun.error.isEmpty() && !lectureRun.reachedPlaying) {
        resetAudioPlayers();
        GTEST_SKIP() << "GStreamer builds no audio output on this machine: " << qPrintable(lectureRun.error);
    }
    EXPECT_TRUE(lectureRun.reachedPlaying);
    EXPECT_TRUE(lectureRun.error.isEmpty()) << qPrintable(lectureRun.error);
    EXPECT_GE(lectureRun.furthest, 300);

    const PlayRun alarmRun = playFor(alarmPlayer(), alarm);
    EXPECT_TRUE(alarmRun.reachedPlaying);
    EXPECT_TRUE(alarmRun.error.isEmpty()) << qPrintable(alarmRun.error);
    EXPECT_GE(alarmRun.furthest, 300);

    // A missing file is no error: nothing plays.
    lecturePlayer().open(dir.filePath(QStringLiteral("none.dat")));
    lecturePlayer().play();
    EXPECT_FALSE(lecturePlayer().isOpen());
    EXPECT_FALSE(lecturePlayer().isPlaying());
    resetAudioPlayers();
}

TEST(RealSoundPlayer, OnlyTheFirstSoundPlayedWakesTheSoundSystem)
{
    setAudioPlayerFactory({});
    QTemporaryDir dir;
    const QString alarm = dir.filePath(QStringLiteral("alarm.wav"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERIN_DEMO_PRISTINE_DIR "/alarm.wav"), alarm));
    std::unique_ptr<AudioPlayer> player = makeAudioPlayer();
    const auto backendMade = [&] {
        return player->findChild<QMediaPlayer *>() != nullptr || player->findChild<QAudioOutput *>() != nullptr;
    };

    // What a question window does at load and a return road at its end.
    player->open(alarm);
    player->prev();
    player->stop();
    EXPECT_TRUE(player->isOpen());
    EXPECT_EQ(player->fileName(), alarm);
    EXPECT_FALSE(player->isPlaying());
    player->close();
    player->open(alarm);
    EXPECT_FALSE(backendMade());

    player->prev();
    player->play();
    EXPECT_TRUE(backendMade());
    player->close();
    EXPECT_FALSE(player->isOpen());
    EXPECT_FALSE(player->isPlaying());
}

#endif
