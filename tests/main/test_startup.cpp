// The start-up road: what Main reads and records, which windows it leaves on
// the screen, every way it stops, the tips switch and the home-page notice;
// and the removal of a deciphered textbook left behind.
#include "StartupTestSupport.h"

#include "main/DataInstall.h"
#include "main/PictureButton.h"
#include "main/Startup.h"
#include "main/Textbook.h"
#include "main/frmBrowser.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "main/frmSelect.h"
#include "main/frmSplash.h"
#include "main/frmTip.h"
#include "platform/BrowserView.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/Process.h"
#include "platform/Runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

using namespace tesserin;

namespace {

// Settings of a whole series live under this name. An edition's settings use it joined by "_" with
// the edition title.
const char *const kSeries = "Velbrio！シリーズ";
const char *const kQivTitle = "Qivora過去問題集";
// The expected notice text, with CRLF between its two sentences, as the message box receives it.
const QString kNotice = QStringLiteral("最新の問題・プログラムはHPでご覧になれます。\r\n"
                                       "OKボタンを押すとHPへ自動ジャンプします。");

// Default ini values as text. Some carry extras, such as "120.5" and "300 seconds"; the full start
// test expects the latter read as 300.0.
struct IniValues {
    QString title = QString::fromUtf8(kQivTitle);
    QString choiceCount = QStringLiteral("4");
    QString dbFile = QStringLiteral("\\qiv.db");
    QString baseUrl = QStringLiteral("http://localhost/qivora/");
    QString itimon = QStringLiteral("45");
    QString gosya = QStringLiteral("120.5");
    QString kijutu = QStringLiteral("300 seconds");
    QString sound = QStringLiteral("\\alarm.wav");
    QString noticeRate = QStringLiteral("0");
    QString dataVersion = QStringLiteral("0.5");
};

// Ten items, each behind a label of exactly 13 characters.
QByteArray iniText(const IniValues &v)
{
    // The BaseUrl line is wrapped in double quotes, one before its label and one after the URL.
    // The start test expects the URL read back without them. Every line ends in CRLF.
    const QString labels[] = {
        QStringLiteral("EditionTitle="),   QStringLiteral("ChoiceCount ="), QStringLiteral("DbFileName  ="),
        QStringLiteral("\"BaseUrl     ="), QStringLiteral("LimitItimon ="), QStringLiteral("LimitGosya  ="),
        QStringLiteral("LimitKijutu ="),   QStringLiteral("SoundFile   ="), QStringLiteral("NoticeRate  ="),
        QStringLiteral("DataVersion ="),
    };
    const QString values[] = {v.title,      v.choiceCount, v.dbFile, v.baseUrl + QStringLiteral("\""),
                              v.itimon,     v.gosya,       v.kijutu, v.sound,
                              v.noticeRate, v.dataVersion};
    QString text;
    for (int i = 0; i < 10; ++i)
        text += labels[i] + values[i] + QStringLiteral("\r\n");
    return text.toUtf8();
}

// On top of StartupTest, the fixture sets the fixture password and writes an install timestamp, so
// the data count as installed. It also pins the notice draw close to 1.
class MainTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        fixtures::useFixturePassword();
        // The question data count as installed; no outside program runs.
        QFile stamp(program.file(QStringLiteral("install_timestamp.txt")));
        ASSERT_TRUE(stamp.open(QIODevice::WriteOnly));
        stamp.write("2024/04/01\r\n");
        // The notice is drawn only where a test asks for it.
        setNoticeRandom([] { return 0.999999; });
    }

    void TearDown() override
    {
        // The pinned draw is cleared here so it does not reach other tests.
        setNoticeRandom(nullptr);
        StartupTest::TearDown();
    }

    // The edition "qiv" with its database and the given ini.
    void installQiv(const IniValues &values = IniValues())
    {
        // Writes the fixture edition with four statements and the small question set, then
        // replaces its ini with the given values.
        fixtures::writeEdition(program.path(), QStringLiteral("qiv"), QString::fromUtf8(kQivTitle), 4,
                               fixtures::smallQuestionSet());
        writeIni(iniText(values));
    }

    // The recorders are fixture members, so they record for the whole test, the Main call
    // included.
    RecordingProcessRunner processes;
    RecordingBrowserViews views;

    // An empty settings store but for the fixture databases' password.
    void freshSettings()
    {
        // The settings file and store are wiped. The fixture password is then written again,
        // because it lived in the same store.
        QFile::remove(settingsFilePath());
        resetSettingsStore();
        fixtures::useFixturePassword();
    }

    void writeIni(const QByteArray &bytes)
    {
        // The ini sits in the edition folder "_qiv" and is named after the code. Truncating it
        // means a shorter ini in a later case keeps no lines from an earlier one.
        QFile ini(program.file(QStringLiteral("_qiv/qiv.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(bytes);
    }

    // The learner picks the Qivora button as soon as the chooser waits.
    void chooseQivWhenAsked()
    {
        // The click is queued on a zero timer, so it runs once Main waits in the chooser. If no
        // chooser is loaded by then, nothing happens.
        QTimer::singleShot(0, [] {
            if (frmSelect *select = Forms::loaded<frmSelect>())
                QTest::mouseClick(select->cmdButton[1], Qt::LeftButton);
        });
    }

    QString edition(const char *key)
    {
        // Reads from the edition's "Settings" section and returns "<absent>" when the key was
        // never stored, so tests can tell a missing value from an empty one.
        return ReadSetting(QString::fromUtf8(kSeries) + QStringLiteral("_") + QString::fromUtf8(kQivTitle),
                           QStringLiteral("Settings"), QString::fromUtf8(key), QStringLiteral("<absent>"));
    }

    // What a jump leaves while the program runs: the deciphered textbook in
    // its private work folder.
    void leaveTextbook()
    {
        // Creates the work folder and a small file that begins like a PDF, the leftover every
        // removal test looks for.
        ASSERT_TRUE(QDir().mkpath(textbookWorkFolder()));
        QFile deciphered(textbookWorkFolder() + QStringLiteral("/bt.pdf"));
        ASSERT_TRUE(deciphered.open(QIODevice::WriteOnly));
        deciphered.write("%PDF-1.4");
    }

    void setEdition(const char *key, const char *value)
    {
        WriteSetting(QString::fromUtf8(kSeries) + QStringLiteral("_") + QString::fromUtf8(kQivTitle),
                     QStringLiteral("Settings"), QString::fromUtf8(key), QString::fromUtf8(value));
    }
};

} // namespace

TEST_F(MainTest, StartsTheChosenEditionAndLeavesTheMenuOnTheScreen)
{
    IniValues values;
    // NoticeRate "1" forces the notice, and the tips setting "0" keeps the tips window away.
    values.noticeRate = QStringLiteral("1");
    installQiv(values);
    setEdition("Show Tips at Startup", "0");
    // Left behind by an earlier run: both go at the start.
    QFile legacy(program.file(QStringLiteral("bt.pdf")));
    ASSERT_TRUE(legacy.open(QIODevice::WriteOnly));
    legacy.close();
    ASSERT_TRUE(QDir().mkpath(textbookWorkFolder()));
    QFile deciphered(textbookWorkFolder() + QStringLiteral("/bt.pdf"));
    ASSERT_TRUE(deciphered.open(QIODevice::WriteOnly));
    deciphered.close();

    // Cancel answers the notice. A successful start returns from Main normally instead of throwing
    // ProgramEnded.
    ScriptedMsgBox boxes{vbCancel};
    EndProgramRecorder ends;
    chooseQivWhenAsked();
    Main();

    EXPECT_FALSE(ends.ended());
    EXPECT_EQ(setting(kSeries, "app.path"), program.path());
    EXPECT_EQ(setting(kSeries, "NowRunning"), QString::fromUtf8(kQivTitle));
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("bt.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(textbookWorkFolder()));

    // The ten ini items, and the title made the application title.
    EXPECT_EQ(EditionTitle, QString::fromUtf8(kQivTitle));
    EXPECT_EQ(AppTitle(), QString::fromUtf8(kQivTitle));
    EXPECT_EQ(ChoiceCount, 4.0);
    EXPECT_EQ(DbFileName, QStringLiteral("\\qiv.db"));
    EXPECT_EQ(BaseUrl, QStringLiteral("http://localhost/qivora/"));
    EXPECT_EQ(TimeLimitItimon, 45.0);
    EXPECT_EQ(TimeLimitGosya, 120.5);
    EXPECT_EQ(TimeLimitKijutu, 300.0);
    EXPECT_EQ(SoundFileName, QStringLiteral("\\alarm.wav"));
    EXPECT_EQ(NoticeRate, QStringLiteral("1"));
    EXPECT_EQ(DataVersion, 0.5);
    EXPECT_EQ(RegAppName, QString::fromUtf8(kSeries));

    // Splash gone, timer off, main window and menu shown, no tips window.
    EXPECT_FALSE(Forms::isLoaded<frmSplash>());
    EXPECT_FALSE(Forms::isLoaded<frmSelect>());
    ASSERT_TRUE(Forms::isLoaded<frmMenu>());
    // After the start the menu's timer is stopped, the elapsed seconds are 0 and the current
    // statement number is 1.
    EXPECT_FALSE(Forms::loaded<frmMenu>()->Timer1->isActive());
    EXPECT_EQ(ElapsedSec, 0);
    EXPECT_EQ(CurEdaNo, 1);
    ASSERT_TRUE(Forms::isLoaded<frmMain>());
    EXPECT_TRUE(Forms::loaded<frmMain>()->Visible());
    EXPECT_TRUE(Forms::loaded<frmMenu>()->Visible());
    EXPECT_FALSE(Forms::isLoaded<frmTip>());
    EXPECT_EQ(screenMousePointer(), vbDefault);
    // The menu opened the edition's database.
    ASSERT_TRUE(rsTakuitu);
    EXPECT_GT(rsTakuitu->RecordCount(), 0);

    // The notice (NoticeRate 1), declined: VU stays absent.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, kNotice);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("お知らせ"));
    EXPECT_EQ(boxes.last().buttons, vbOKCancel);
    // Declining the notice writes nothing, so VU stays absent.
    EXPECT_EQ(edition("VU"), QStringLiteral("<absent>"));
    EXPECT_EQ(views.count(), 0);
}

TEST_F(MainTest, TipsWindowFollowsTheSetting)
{
    // Each case pairs the stored tips setting with whether the tips window appears. A setting
    // never written counts as on.
    struct Case {
        const char *stored; // nullptr: never written
        bool shown;
    };
    const Case cases[] = {{"0", false}, {"1", true}, {nullptr, true}};
    installQiv();
    for (const Case &c : cases) {
        // Fresh settings each pass remove the previous case's value. The forms are cleared at the
        // end of each pass.
        freshSettings();
        if (c.stored)
            setEdition("Show Tips at Startup", c.stored);
        EndProgramRecorder ends;
        chooseQivWhenAsked();
        Main();
        ASSERT_FALSE(ends.ended());
        EXPECT_EQ(Forms::isLoaded<frmTip>(), c.shown) << (c.stored ? c.stored : "absent");
        if (frmTip *tip = Forms::loaded<frmTip>()) {
            EXPECT_TRUE(tip->Visible());
            EXPECT_EQ(tip->windowTitle(), QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ"));
        }
        Forms::clear();
    }
}

TEST_F(MainTest, DataStepsComeBeforeTheChooser)
{
    // Data never installed and the learner declines to point at the
    // installer: the program ends before any edition is offered.
    installQiv();
    // Without the timestamp the data count as not installed, and an installer chooser returning an
    // empty string declines to point at one.
    QFile::remove(program.file(QStringLiteral("install_timestamp.txt")));
    setInstallerChooser([](const QString &) { return QString(); });
    // No installer waits in the default folder below the home folder.
    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    // HOME is switched to an empty temporary folder, so no installer is found in the default
    // place. It is restored after Main.
    qputenv("HOME", home.path().toLocal8Bit());
    // Two boxes are expected, answered OK and then Cancel. The Cancel ends the start before the
    // chooser.
    ScriptedMsgBox boxes{vbOK, vbCancel};
    EndProgramRecorder ends;
    EXPECT_THROW(Main(), ProgramEnded);
    setInstallerChooser(nullptr);
    qputenv("HOME", previousHome);

    EXPECT_EQ(ends.count(), 1);
    // Declining ends with status 0. The app.path setting is written, NowRunning is not, and no
    // form stays loaded.
    EXPECT_EQ(ends.status(), 0) << "declining is a normal end";
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(setting(kSeries, "app.path"), program.path());
    EXPECT_TRUE(Forms::loadedForms().isEmpty());
    EXPECT_EQ(setting(kSeries, "NowRunning"), QStringLiteral("<absent>"));
}

TEST_F(MainTest, MissingIniStopsRightAfterTheChooser)
{
    // The edition folder exists, but holds no ini named after the code.
    makeEditionFolder(QStringLiteral("qiv"));
    // The folder holds an ini for another code, so looking up "qiv.ini" fails right after the
    // learner chooses.
    QFile other(program.file(QStringLiteral("_qiv/zop.ini")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(iniText(IniValues()));
    other.close();

    ScriptedMsgBox boxes{vbOK};
    EndProgramRecorder ends;
    chooseQivWhenAsked();
    EXPECT_THROW(Main(), ProgramEnded);

    EXPECT_EQ(ends.count(), 1);
    // A missing ini ends with status 1 and an OK-only error box captioned with the series name,
    // and the application title stays the series name.
    EXPECT_EQ(ends.status(), 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("エラーです。停止します。"));
    EXPECT_EQ(boxes.last().buttons, vbOKOnly);
    EXPECT_EQ(boxes.last().caption, QString::fromUtf8(kSeries));
    // app.path is written before anything can stop the start.
    EXPECT_EQ(setting(kSeries, "app.path"), program.path());
    // No window but the chooser was ever shown.
    EXPECT_TRUE(Forms::loadedForms().isEmpty());
    EXPECT_FALSE(Forms::isLoaded<frmMain>());
    EXPECT_EQ(AppTitle(), QString::fromUtf8(kSeries));
}

TEST_F(MainTest, BadEditionDataNamesTheFileAndEnds)
{
    // Each case either changes one IniValues field or gives raw ini text. named is the path,
    // relative to the program folder, that the error message must contain.
    struct Case {
        const char *name;
        std::function<void(IniValues &)> change;
        QByteArray rawIni; // used instead of the values when not empty
        const char *named; // the file the message names
    };
    // Statement counts of 0 and 6 both fail while the default 4 passes. A missing database names
    // the database file, not the ini.
    const Case cases[] = {
        {"no statements", [](IniValues &v) { v.choiceCount = QStringLiteral("0"); }, {}, "_qiv/qiv.ini"},
        {"six statements", [](IniValues &v) { v.choiceCount = QStringLiteral("6"); }, {}, "_qiv/qiv.ini"},
        {"statement count without a number",
         [](IniValues &v) { v.choiceCount = QStringLiteral("four"); },
         {},
         "_qiv/qiv.ini"},
        {"notice rate not a number", [](IniValues &v) { v.noticeRate = QStringLiteral("often"); }, {}, "_qiv/qiv.ini"},
        {"too few items", nullptr, QByteArray("EditionTitle=Qivora\r\nChoiceCount =4\r\n"), "_qiv/qiv.ini"},
        {"database missing", [](IniValues &v) { v.dbFile = QStringLiteral("\\nothere.db"); }, {}, "_qiv/nothere.db"},
    };
    installQiv();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IniValues values;
        if (c.change)
            c.change(values);
        writeIni(c.rawIni.isEmpty() ? iniText(values) : c.rawIni);
        // A failed start may leave another title behind, so every pass begins from the series
        // name.
        setAppTitle(QString::fromUtf8(kSeries));

        ScriptedMsgBox boxes{vbOK};
        EndProgramRecorder ends;
        chooseQivWhenAsked();
        EXPECT_THROW(Main(), ProgramEnded);
        EXPECT_EQ(ends.count(), 1);
        EXPECT_EQ(ends.status(), 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains(program.file(QString::fromUtf8(c.named))))
            << boxes.last().text.toStdString();
        // Nothing of the splash is left, and the pointer is normal again.
        EXPECT_FALSE(Forms::isLoaded<frmSplash>());
        EXPECT_EQ(screenMousePointer(), vbDefault);
        Forms::clear();
    }
}

TEST_F(MainTest, HomePageNoticeByVu)
{
    // The OK road calls the menu's home-page command: the menu needs its
    // edition to load.
    installQiv();
    // homePageNotice is called directly here. The OK answer runs the menu's home-page command, so
    // the globals the menu loads from are set by hand and the main window is registered.
    DataPath = program.path() + QStringLiteral("\\_qiv");
    EditionCode = QStringLiteral("qiv");
    DbFileName = QStringLiteral("\\qiv.db");
    setAppTitle(QString::fromUtf8(kQivTitle));
    Forms::registerMainWindow<frmMain>();
    NoticeRate = QStringLiteral("1");
    BaseUrl = QStringLiteral("http://localhost/qivora/");
    EndProgramRecorder ends;

    struct Case {
        const char *stored; // nullptr: never written
        int buttons;
        int answer;
        const char *after; // "<absent>" when nothing may be written
    };
    // VU 1, also written as "1.0", gives OK only, and OK then stores 2. Any other value gives OK
    // and Cancel. Cancel keeps what was stored, absent staying absent, and OK stores 2.
    const Case cases[] = {
        {nullptr, vbOKCancel, vbCancel, "<absent>"},
        {"2", vbOKCancel, vbCancel, "2"},
        {"0", vbOKCancel, vbCancel, "0"},
        {"1", vbOKOnly, vbOK, "2"},
        {"2", vbOKCancel, vbOK, "2"},
        {nullptr, vbOKCancel, vbOK, "2"},
        {"1.0", vbOKOnly, vbOK, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        freshSettings();
        if (c.stored)
            setEdition("VU", c.stored);
        // Views are counted against the start of each pass, because the recorder keeps the views
        // of earlier passes.
        const int viewsBefore = views.count();
        ScriptedMsgBox boxes{c.answer};
        homePageNotice();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, kNotice);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("お知らせ"));
        EXPECT_EQ(boxes.last().buttons, c.buttons);
        EXPECT_EQ(edition("VU"), QString::fromUtf8(c.after));
        // OK shows the home page; Cancel opens nothing.
        if (c.answer == vbOK) {
            ASSERT_EQ(views.count(), viewsBefore + 1);
            ASSERT_TRUE(views.last());
            EXPECT_EQ(views.last()->navigations(), QList<QUrl>{QUrl(BaseUrl)});
        } else {
            EXPECT_EQ(views.count(), viewsBefore);
        }
        // The browser is unloaded so the next case's OK opens a new view.
        Forms::unload<frmBrowser>();
    }
}

TEST_F(MainTest, HomePageNoticeByRate)
{
    // The notice shows when the draw lies below the rate. So "0.25" shows at 0.2499 but not at
    // 0.25, and " .5 " with spaces still reads as 0.5 and shows at 0.4.
    struct Case {
        const char *rate;
        double draw;
        bool shown;
    };
    const Case cases[] = {
        {"0", 0.0, false},      {"0", 0.5, false},     {"1", 0.0, true},    {"1", 0.999999, true},
        {"0.25", 0.2499, true}, {"0.25", 0.25, false}, {" .5 ", 0.4, true}, {"0.5", 0.75, false},
    };
    for (const Case &c : cases) {
        NoticeRate = QString::fromUtf8(c.rate);
        setNoticeRandom([d = c.draw] { return d; });
        ScriptedMsgBox boxes{vbCancel};
        homePageNotice();
        EXPECT_EQ(boxes.count(), c.shown ? 1 : 0) << c.rate << " drawn " << c.draw;
    }
}

TEST_F(MainTest, NoticeOfAWholeStartWithVuOne)
{
    // VU 1: OK only; OK goes to the home page and stores 2, so the next
    // notice can be declined again.
    IniValues values;
    values.noticeRate = QStringLiteral("1");
    installQiv(values);
    // With VU 1 and rate 1, the whole start shows an OK-only notice. OK stores 2 and opens one
    // view at the base URL.
    setEdition("VU", "1");
    setEdition("Show Tips at Startup", "0");

    ScriptedMsgBox boxes{vbOK};
    EndProgramRecorder ends;
    chooseQivWhenAsked();
    Main();
    ASSERT_FALSE(ends.ended());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().buttons, vbOKOnly);
    EXPECT_EQ(edition("VU"), QStringLiteral("2"));
    ASSERT_EQ(views.count(), 1);
    ASSERT_TRUE(views.last());
    EXPECT_EQ(views.last()->navigations(), QList<QUrl>{QUrl(QStringLiteral("http://localhost/qivora/"))});
}

TEST_F(MainTest, EveryEndOfTheRunningProgramRemovesTheDecipheredTextbook)
{
    // A normal start comes first, with tips off and no boxes expected, so each way out below
    // begins from a running program.
    installQiv();
    setEdition("Show Tips at Startup", "0");
    EndProgramRecorder ends;
    {
        ScriptedMsgBox none;
        chooseQivWhenAsked();
        Main();
    }
    ASSERT_FALSE(ends.ended());
    ASSERT_TRUE(Forms::isLoaded<frmMain>());

    struct Road {
        const char *name;
        std::function<void()> end;
        int boxes;
    };
    // Each way out must throw ProgramEnded, add one end, show exactly its boxes and remove the
    // work folder that leaveTextbook has just made.
    const Road roads[] = {
        {"ﾌｧｲﾙ → 終了", [] { Forms::loaded<frmMain>()->mnuFileExit->trigger(); }, 0},
        {"the menu's end button", [] { Forms::loaded<frmMenu>()->cmdEnd->click(); }, 0},
        {"a data error escaping a window", [] { runGuarded([] { throw DbError(QStringLiteral("壊れています")); }); },
         1},
        // Last: the main window's close runs its unload, which ends here.
        {"the main window's close box", [] { Forms::loaded<frmMain>()->close(); }, 0},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.name);
        leaveTextbook();
        ScriptedMsgBox boxes;
        // One OK is queued for each box the way out is expected to show.
        for (int i = 0; i < r.boxes; ++i)
            boxes.answer(vbOK);
        const int before = ends.count();
        EXPECT_THROW(r.end(), ProgramEnded);
        EXPECT_EQ(ends.count(), before + 1);
        EXPECT_EQ(boxes.count(), r.boxes);
        EXPECT_FALSE(QFileInfo::exists(textbookWorkFolder()));
    }
}

TEST_F(MainTest, EveryEndBeforeTheMenuRemovesTheDecipheredTextbook)
{
    // No installer waits in the default folder below the home folder.
    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // Writes a file in the program folder, truncating it so each pass sets its contents afresh.
    auto write = [this](const char *name, const QByteArray &text) {
        QFile f(program.file(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    struct Road {
        const char *name;
        std::function<void()> arrange;
        std::vector<int> answers;
    };
    // Ways that end the start before the menu appears, each with the answers its boxes need.
    // "Handing over" runs the installer or the update and then ends.
    const Road roads[] = {
        {"declining the data installation",
         [this] { QFile::remove(program.file(QStringLiteral("install_timestamp.txt"))); },
         {vbOK, vbOK, vbCancel}},
        {"handing over to the data installer",
         [&] {
             QFile::remove(program.file(QStringLiteral("install_timestamp.txt")));
             write("install_move_exec.sh", "#!/bin/sh\n");
             const QString dat = home.filePath(QStringLiteral("_TESSERIN_INSTALL/dat"));
             ASSERT_TRUE(QDir().mkpath(dat));
             QFile installer(dat + QStringLiteral("/install_files.sh"));
             ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
         },
         {vbOK}},
        {"handing over to the update",
         [&] {
             // A web timestamp later than the installed one offers an update. Yes accepts it, and
             // the script file lets the hand-over go ahead.
             write("install_timestamp_web.txt", "2099/01/01\r\n新しい問題\r\n");
             write("install_wget_exec.sh", "#!/bin/sh\n");
         },
         {vbYes, vbOK}},
        {"no edition to choose", [&] { QDir(program.file(QStringLiteral("_qiv"))).removeRecursively(); }, {vbCancel}},
    };
    // The chooser declines, so declining the installation ends the start instead of asking for a
    // path.
    setInstallerChooser([](const QString &) { return QString(); });
    for (const Road &r : roads) {
        SCOPED_TRACE(r.name);
        // The edition is installed again each pass because the last way removes its folder. The
        // timestamps are reset so each pass starts from installed data with no pending update.
        installQiv();
        write("install_timestamp.txt", "2024/04/01\r\n");
        QFile::remove(program.file(QStringLiteral("install_timestamp_web.txt")));
        r.arrange();

        // Every box is shown after the start's own clearing: a textbook left
        // meanwhile is one the end must remove.
        std::vector<int> answers = r.answers;
        int shown = 0;
        // Every box first leaves a textbook and then answers from the list, with Cancel once the
        // list runs out. The previous answerer is restored afterwards.
        const MsgBoxAnswerer previous = msgBoxAnswerer();
        setMsgBoxAnswerer([&](const QString &, int, const QString &) {
            leaveTextbook();
            return shown < int(answers.size()) ? answers[size_t(shown++)] : vbCancel;
        });
        EndProgramRecorder ends;
        EXPECT_THROW(Main(), ProgramEnded);
        setMsgBoxAnswerer(previous);

        EXPECT_EQ(ends.count(), 1);
        // Each way must show exactly its listed boxes, no more and no fewer.
        EXPECT_EQ(shown, int(answers.size()));
        EXPECT_FALSE(QFileInfo::exists(textbookWorkFolder()));
        Forms::clear();
    }

    // The chooser closed without a choice.
    installQiv();
    // Queued to run inside the chooser's wait: it leaves a textbook and closes the chooser without
    // a choice, which must end the start and remove the textbook.
    QTimer::singleShot(0, [this] {
        leaveTextbook();
        if (frmSelect *select = Forms::loaded<frmSelect>())
            select->close();
    });
    EndProgramRecorder ends;
    EXPECT_THROW(Main(), ProgramEnded);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(textbookWorkFolder()));

    setInstallerChooser(nullptr);
    qputenv("HOME", previousHome);
}

// ---------------------------------------------------------------------------
// The deciphered textbook left behind

class TextbookLeftovers : public StartupTest {};

TEST_F(TextbookLeftovers, NothingThereIsQuietlyFine)
{
    // With nothing to remove, the function reports success, and a second call does the same.
    EXPECT_TRUE(removeTextbookLeftovers());
    EXPECT_TRUE(removeTextbookLeftovers());
}

TEST_F(TextbookLeftovers, RemovesTheFileAndTheWholeWorkFolder)
{
    // The legacy name in other letter case is the same file.
    QFile legacy(program.file(QStringLiteral("BT.PDF")));
    ASSERT_TRUE(legacy.open(QIODevice::WriteOnly));
    legacy.close();
    // A read-only file and a read-only folder below the work folder must not stop the removal.
    legacy.setPermissions(QFileDevice::ReadOwner);

    const QString work = textbookWorkFolder();
    ASSERT_FALSE(work.isEmpty());
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/deep/deeper")));
    QFile inner(work + QStringLiteral("/deep/deeper/bt.pdf"));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();
    inner.setPermissions(QFileDevice::ReadOwner);
    QFile::setPermissions(work + QStringLiteral("/deep"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // A link inside the folder goes; what it points to stays.
    QTemporaryDir outside;
    QFile keep(outside.filePath(QStringLiteral("keep.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // A link inside the work folder points outside it. The link is removed with the folder, but
    // the file it points to stays.
    ASSERT_TRUE(QFile::link(outside.path(), work + QStringLiteral("/link")));

    EXPECT_TRUE(removeTextbookLeftovers());
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("BT.PDF"))));
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo(work + QStringLiteral("/link")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt"))));
    // The work folder is private to the user.
    EXPECT_EQ(QFileInfo(work).absolutePath(), QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).absolutePath());
}

TEST_F(TextbookLeftovers, ALinkInPlaceOfTheWorkFolderIsRemovedNotFollowed)
{
    QTemporaryDir outside;
    QFile keep(outside.filePath(QStringLiteral("keep.pdf")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // The work folder itself is a link to an outside folder. The link is removed without emptying
    // the folder it points to, and a folder named bt.pdf in the program folder is left as it is.
    ASSERT_TRUE(QFile::link(outside.path(), textbookWorkFolder()));
    // A folder called bt.pdf in the program folder is not the textbook.
    ASSERT_TRUE(QDir().mkpath(program.file(QStringLiteral("bt.pdf"))));

    // The return value is not checked here. Only what stays on disk is checked.
    removeTextbookLeftovers();
    EXPECT_FALSE(QFileInfo(textbookWorkFolder()).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep.pdf"))));
    EXPECT_TRUE(QFileInfo(program.file(QStringLiteral("bt.pdf"))).isDir());
}
