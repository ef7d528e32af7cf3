// The lecture window: the lecture file of a question's row (the pack's
// extension found in any letter case, IDs of every length, the general
// lecture when the row has none), played in the background through the
// lecture player, replaced by the next lecture and stopped when the window
// closes; the teacher's animation, its hiding for the rest of the run, and
// the window's geometry.
#include "drill/LectureFile.h"
#include "drill/frmKogi.h"
#include "main/Globals.h"
#include "platform/AudioPlayer.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"
#include "support/EditionFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

// Creates any missing folders on the way and writes one byte, so that the lookups below find a
// file that exists.
void touch(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// The cast holds only because SetUp installs a factory that makes RecordingAudioPlayer for every
// player.
RecordingAudioPlayer &recording(AudioPlayer &player) { return static_cast<RecordingAudioPlayer &>(player); }

using fixtures::screenshotPath;

// Each test gets a fresh database of five questions and a data folder of its own, and has the
// lecture window drive recording players.
class KogiTest : public fixtures::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Every player made from here on records the commands it receives, which the tests
        // compare.
        setAudioPlayerFactory([] { return std::make_unique<RecordingAudioPlayer>(); });
        resetAudioPlayers();
        // The teacher is shown from frame 0 at the start of each test, whatever an earlier test
        // left.
        ShowTeacher = true;
        TeacherFrame = 0;
        // The previous DataPath is kept so that releaseSharedState can restore it.
        m_previousDataPath = DataPath;
        DataPath = data.path() + QStringLiteral("/_tst");
        QDir().mkpath(DataPath);
        // The IDs have one to five digits, so every padding case of the lecture file names can be
        // reached.
        m_conn = Connection::create(data.filePath(QStringLiteral("q.db")), QStringLiteral("pw"));
        m_conn->exec(QStringLiteral("CREATE TABLE q(ID INTEGER)"));
        for (int id : {7, 45, 123, 1234, 12345})
            m_conn->execBound(QStringLiteral("INSERT INTO q VALUES (?)"), {id});
        // rsTarget is the shared recordset whose current row Kogi_play takes its question ID from.
        rsTarget = Recordset::open(m_conn, QStringLiteral("SELECT ID FROM q ORDER BY ID"));
    }

    void releaseSharedState() override
    {
        // The recordset is released before the connection it was opened on.
        rsTarget.reset();
        m_conn.reset();
        resetAudioPlayers();
        setAudioPlayerFactory({});
        DataPath = m_previousDataPath;
        // ShowTeacher is global and the hiding test turns it off, so it is set back here for the
        // tests that follow.
        ShowTeacher = true;
    }

    // Makes the question with this ID the current row.
    void goTo(int id)
    {
        // A linear scan from the first row; if the ID is absent the scan runs past the end,
        // hasCurrent is false and the assertion fails.
        rsTarget->MoveFirst();
        while (rsTarget->hasCurrent() && rsTarget->value(QStringLiteral("ID")).toInt() != id)
            rsTarget->MoveNext();
        ASSERT_TRUE(rsTarget->hasCurrent());
    }

    // Lectures are looked for under DataPath in the KOR folder, so test files must be placed here.
    QString lecture(const QString &name) const { return DataPath + QStringLiteral("/KOR/") + name; }

    // The program folder holds the pack files, such as the alarm sound and the teacher pictures;
    // data holds the database and the data path.
    fixtures::ProgramFolder folder;
    QTemporaryDir data;

private:
    QString m_previousDataPath;
    ConnectionPtr m_conn;
};

} // namespace

// ---- lecture file names ------------------------------------------------------------

TEST(LectureFileName, IdAndRowAsThePackNamesThem)
{
    struct Case {
        double id;
        int index;
        const char *mp3;
        const char *dat;
    };
    // The ID is padded to at least three digits and the row index is raised by one: 45 with index
    // 2 gives "045-3". IDs of four or more digits stand as they are: 123456 with index 3 gives
    // "123456-4".
    const Case cases[] = {
        {7, 0, "007-1.mp3", "007-1.dat"},         {45, 2, "045-3.mp3", "045-3.dat"},
        {123, 4, "123-5.mp3", "123-5.dat"},       {999, 0, "999-1.mp3", "999-1.dat"},
        {1000, 0, "1000-1.mp3", "1000-1.dat"},    {1234, 1, "1234-2.mp3", "1234-2.dat"},
        {9999, 4, "9999-5.mp3", "9999-5.dat"},    {10000, 0, "10000-1.mp3", "10000-1.dat"},
        {12345, 0, "12345-1.mp3", "12345-1.dat"}, {123456, 3, "123456-4.mp3", "123456-4.dat"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lectureFileName(c.id, c.index, QStringLiteral(".mp3")), QString::fromLatin1(c.mp3)) << c.id;
        EXPECT_EQ(lectureFileName(c.id, c.index, QStringLiteral(".dat")), QString::fromLatin1(c.dat)) << c.id;
    }
}

TEST(LectureFileName, ThePackExtensionIsDatWhenItsGeneralLectureIsDatInAnyLetterCase)
{
    struct Case {
        const char *file; // relative to the data folder; "" for none
        const char *extension;
    };
    // Only the general lecture 000-0 inside the KOR folder decides the extension. Any letter case
    // of folder or extension gives .dat; a .dat for another row, a 000-0.dat outside the folder,
    // or no file at all gives .mp3.
    const Case cases[] = {
        {"KOR/000-0.dat", ".dat"}, {"kor/000-0.dat", ".dat"}, {"Kor/000-0.DAT", ".dat"}, {"KOR/000-0.Dat", ".dat"},
        {"KOR/000-0.mp3", ".mp3"}, {"KOR/045-3.dat", ".mp3"}, {"000-0.dat", ".mp3"},     {"", ".mp3"},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh folder, so a file made for one case cannot change the next.
        QTemporaryDir dir;
        if (*c.file)
            touch(dir.filePath(QString::fromLatin1(c.file)));
        EXPECT_EQ(lectureExtension(dir.path()), QString::fromLatin1(c.extension)) << c.file;
    }
}

TEST(LectureFileName, TheRowsOwnLectureOrTheGeneralOne)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("kor/000-0.DAT")));
    touch(dir.filePath(QStringLiteral("kor/045-3.Dat")));
    touch(dir.filePath(QStringLiteral("kor/12345-1.dat")));
    // The returned path is spelled with backslashes, an upper-case KOR and a lower-case extension,
    // however the files are spelled on disk.
    const QString folder = dir.path() + QStringLiteral("\\KOR\\");
    EXPECT_EQ(lectureFilePath(dir.path(), 45, 2), folder + QStringLiteral("045-3.dat"));
    // nativePath maps that spelling back to the file as it actually exists, in its own letter
    // case.
    EXPECT_EQ(nativePath(lectureFilePath(dir.path(), 45, 2)), dir.filePath(QStringLiteral("kor/045-3.Dat")));
    EXPECT_EQ(lectureFilePath(dir.path(), 12345, 0), folder + QStringLiteral("12345-1.dat"));
    // Index 1 of question 45 would be 045-2, which does not exist, so the general lecture is
    // returned.
    EXPECT_EQ(lectureFilePath(dir.path(), 45, 1), folder + QStringLiteral("000-0.dat"));
    // The five-digit ID cut to four would name another question's lecture.
    touch(dir.filePath(QStringLiteral("kor/2345-1.dat")));
    // Question 12346 has no file of its own, so the general lecture is chosen even though a
    // four-digit file now exists.
    EXPECT_EQ(lectureFilePath(dir.path(), 12346, 0), folder + QStringLiteral("000-0.dat"));
}

// ---- playing -------------------------------------------------------------------------

TEST_F(KogiTest, PlaysTheRowsLectureInTheBackgroundAndTheNextReplacesIt)
{
    touch(lecture(QStringLiteral("000-0.mp3")));
    touch(lecture(QStringLiteral("045-3.mp3")));
    // The alarm is made to play first, so the test can show that the lecture uses a player of its
    // own.
    AudioPlayer &alarm = alarmPlayer();
    touch(folder.file(QStringLiteral("pack/alarm.wav")));
    alarm.open(folder.file(QStringLiteral("pack/alarm.wav")));
    alarm.play();

    goTo(45);
    form<frmKogi>().Kogi_play(2);
    RecordingAudioPlayer &player = recording(lecturePlayer());
    // Before opening the file, the player is sent Close; after opening, it gets Prev and then
    // Play.
    EXPECT_EQ(player.commands(), QStringList({QStringLiteral("Close"), QStringLiteral("Open ") + lecture("045-3.mp3"),
                                              QStringLiteral("Prev"), QStringLiteral("Play")}));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(form<frmKogi>().isVisible());

    // Row 2 has no lecture of its own: the general one replaces the first.
    form<frmKogi>().Kogi_play(1);
    // mid(4) skips the four commands of the first lecture.
    EXPECT_EQ(player.commands().mid(4),
              QStringList({QStringLiteral("Close"), QStringLiteral("Open ") + lecture("000-0.mp3"),
                           QStringLiteral("Prev"), QStringLiteral("Play")}));
    EXPECT_EQ(player.fileName(), lecture("000-0.mp3"));

    // The alarm's own player heard nothing of it.
    EXPECT_EQ(recording(alarm).commands(),
              QStringList({QStringLiteral("Open ") + folder.file("pack/alarm.wav"), QStringLiteral("Play")}));
    EXPECT_TRUE(alarm.isPlaying());
}

TEST_F(KogiTest, ClosingTheWindowStopsTheLectureAndKeepsItsGeometry)
{
    // Because 000-0.dat exists, the pack's extension is .dat and the row's .dat lecture is the one
    // played.
    touch(lecture(QStringLiteral("000-0.dat")));
    touch(lecture(QStringLiteral("007-1.dat")));
    goTo(7);
    frmKogi &kogi = form<frmKogi>();
    kogi.Kogi_play(0);
    ASSERT_TRUE(lecturePlayer().isPlaying());
    EXPECT_EQ(lecturePlayer().fileName(), lecture("007-1.dat"));
    kogi.setTwipsGeometry(600, 450, 2400, 2700);
    // Unloading is what stops the lecture: afterwards the player is not playing, its last command
    // is Close, and the width and height are stored in the settings.
    ASSERT_TRUE(Forms::unload<frmKogi>());
    EXPECT_FALSE(lecturePlayer().isPlaying());
    EXPECT_EQ(recording(lecturePlayer()).commands().last(), QStringLiteral("Close"));
    EXPECT_EQ(readSetting(Key::KogiWidth), QStringLiteral("2400"));
    EXPECT_EQ(readSetting(Key::KogiHeight), QStringLiteral("2700"));
}

TEST_F(KogiTest, AHiddenTeacherStaysHiddenWhileLecturesPlay)
{
    touch(lecture(QStringLiteral("000-0.mp3")));
    touch(lecture(QStringLiteral("123-5.mp3")));
    frmKogi &kogi = form<frmKogi>();
    ASSERT_TRUE(kogi.isVisible());
    // A double click on the teacher's picture hides the window and clears ShowTeacher.
    QTest::mouseDClick(kogi.Image1, Qt::LeftButton);
    EXPECT_FALSE(kogi.isVisible());
    EXPECT_FALSE(ShowTeacher);

    goTo(123);
    kogi.Kogi_play(4);
    EXPECT_FALSE(kogi.isVisible());
    EXPECT_TRUE(lecturePlayer().isPlaying());
    EXPECT_EQ(lecturePlayer().fileName(), lecture("123-5.mp3"));

    // Also when the window is unloaded and loaded afresh by the next lecture.
    ASSERT_TRUE(Forms::unload<frmKogi>());
    goTo(12345);
    // No 12345-1.mp3 exists here, so the general lecture plays, and the freshly loaded window
    // still obeys the cleared ShowTeacher.
    form<frmKogi>().Kogi_play(0);
    EXPECT_FALSE(form<frmKogi>().isVisible());
    EXPECT_TRUE(lecturePlayer().isPlaying());
    EXPECT_EQ(lecturePlayer().fileName(), lecture("000-0.mp3"));
}

TEST_F(KogiTest, WithoutAnyLectureNothingPlaysAndNothingFails)
{
    goTo(45);
    // No lecture files exist at all, so nothing can be opened.
    form<frmKogi>().Kogi_play(0);
    EXPECT_FALSE(lecturePlayer().isPlaying());
    // Moving past the last row leaves no current row, and Kogi_play must not start playing then
    // either.
    rsTarget->MoveLast();
    rsTarget->MoveNext(); // no current row
    form<frmKogi>().Kogi_play(0);
    EXPECT_FALSE(lecturePlayer().isPlaying());
}

// ---- the teacher -----------------------------------------------------------------------

TEST_F(KogiTest, TheTeacherMovesEveryTickAndSkipsAMissingFrame)
{
    // Frame 3 is left out on purpose; each remaining frame gets its own shade of red, so the
    // pictures differ.
    for (int n = 1; n <= frmKogi::kTeacherFrames; ++n) {
        if (n == 3)
            continue;
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(QColor(n * 30, 0, 0));
        ASSERT_TRUE(picture.save(folder.file(QStringLiteral("pack/teacher%1.bmp").arg(n))));
    }
    frmKogi &kogi = form<frmKogi>();
    // The timer is already running at 300 ms as soon as the window is loaded.
    EXPECT_EQ(kogi.Timer1->interval(), 300);
    EXPECT_TRUE(kogi.Timer1->isActive());
    EXPECT_EQ(kogi.Image1->toolTip(),
              QStringLiteral("バーチャル先生です。一緒に頑張りましょう！！（ダブルクリックすると消えます。）"));
    EXPECT_EQ(kogi.shownPicture(), 1);
    TeacherFrame = 0;
    // From TeacherFrame 0 each tick moves one frame on. When frame 3 has no file, picture 2 stays,
    // and after the last frame the cycle goes back to 1.
    const int expected[] = {2, 2, 4, 5, 6, 7, 1, 2}; // frame 3 missing: 2 stays
    for (int shown : expected) {
        kogi.Timer1_Timer();
        EXPECT_EQ(kogi.shownPicture(), shown) << TeacherFrame;
    }
    // A counter out of range is reset to 0 on the next tick, and the first picture is shown.
    TeacherFrame = 10000;
    kogi.Timer1_Timer();
    EXPECT_EQ(TeacherFrame, 0);
    EXPECT_EQ(kogi.shownPicture(), 1);
}

TEST_F(KogiTest, DefaultGeometryAndThePictureFollowingTheWindow)
{
    frmKogi &kogi = form<frmKogi>();
    EXPECT_EQ(kogi.Width(), 1680);
    EXPECT_EQ(kogi.Height(), 1800);
    // The picture fills the window less 120 twips across and 360 down: 1680 by 1800 gives 1560 by
    // 1440.
    EXPECT_EQ(twipsRect(kogi.Image1), QRect(0, 0, 1680 - 120, 1800 - 360));

    kogi.setTwipsGeometry(kogi.Left(), kogi.Top(), 3000, 2400);
    EXPECT_EQ(twipsRect(kogi.Image1), QRect(0, 0, 3000 - 120, 2400 - 360));
    // Too small: the picture keeps its last size in that direction.
    kogi.setTwipsGeometry(kogi.Left(), kogi.Top(), 210, 2100);
    EXPECT_EQ(twipsRect(kogi.Image1).width(), 3000 - 120);
    EXPECT_EQ(twipsRect(kogi.Image1).height(), 2100 - 360);
}

#ifdef TESSERIN_DEMO_PRISTINE_DIR
// Built only when the demo folder is defined; it copies the real teacher pictures into the program
// folder before loading.
TEST_F(KogiTest, ScreenshotOfTheTeacher)
{
    for (int n = 1; n <= frmKogi::kTeacherFrames; ++n)
        QFile::copy(QStringLiteral(TESSERIN_DEMO_PRISTINE_DIR "/pack/teacher%1.bmp").arg(n),
                    folder.file(QStringLiteral("pack/teacher%1.bmp").arg(n)));
    frmKogi &kogi = form<frmKogi>();
    ASSERT_EQ(kogi.shownPicture(), 1);
    kogi.setTwipsGeometry(0, 0, 2400, 2600);
    // The strip is wide enough for one grab of the window per frame, side by side.
    QImage strip(kogi.outerWidget()->width() * frmKogi::kTeacherFrames, kogi.outerWidget()->height(),
                 QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int n = 0; n < frmKogi::kTeacherFrames; ++n) {
        // Each grab is taken before the tick, so the strip starts with the first frame.
        painter.drawPixmap(n * kogi.outerWidget()->width(), 0, kogi.outerWidget()->grab());
        kogi.Timer1_Timer();
    }
    painter.end();
    EXPECT_TRUE(strip.save(screenshotPath(QStringLiteral("lecture-window.png"))));
}
#endif
