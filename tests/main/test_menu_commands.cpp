// The study menu's commands that lead out of the drill: the end button, help,
// the learning-management site, the home and support pages, the option pack
// (start or install) and the lecture pack (install). Outside programs are
// played by the recording process runner, message boxes by the scripted
// answerer, the browser window gets a recording view and the end of the
// program is recorded.
#include "controls/AnyShape.h"
#include "controls/SCommandButton.h"
#include "main/Globals.h"
#include "main/HelpWindow.h"
#include "main/MenuCommands.h"
#include "main/Textbook.h"
#include "main/frmBrowser.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "main/PictureButton.h"
#include "platform/BrowserView.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Runtime.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"
#include "support/EditionFixture.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <functional>

using namespace tesserin;

namespace {

// Drives the menu's commands that lead out of the drill through a fixture edition and checks what
// each leaves behind. The decision functions (which option-pack or lecture-pack road to take, the
// LMS address, moving and removing lecture-pack files) are tested directly on temporary folders.
// The menu buttons are then clicked with a recording process runner, a scripted message-box
// answerer and an end-of-program recorder created on the stack just before the click, so each one
// is in scope while the command runs. A command that ends the program shows up as a thrown
// ProgramEnded. The fixture points XDG_RUNTIME_DIR and the current folder at test-owned places in
// SetUp and restores both in releaseSharedState.
const QString kTitle = QStringLiteral("コマンド試験過去問題集");
const QString kCode = QStringLiteral("tst");
// Ends with a slash, so the support page's address is this base with a relative path appended, as
// the home and support test expects.
const QString kBase = QStringLiteral("https://www.example.com/tst/");

// The caption that every notice box in these tests is expected to carry.
const QString kNotice = QStringLiteral("お知らせ");
// Expected as the second box on both installer roads, shown before the installer runs, whether the
// install then succeeds or fails.
const QString kEndsWhileInstalling =
    QStringLiteral("問題集はインストール時に一度終了されます。再度起動してお使いください。");
// Expected last only when the installer left its pack behind; the failure cases check that the
// last box is not this text.
const QString kCopyDone = QStringLiteral("コピーが完了しました。一度プログラムを終了させます。");
const QString kOptionPackMissing =
    QStringLiteral("オプションパックをインストールしてください。インストールの方法、入手の方法についてはホームページ・"
                   "オンラインマニュアルをご覧ください。");
// Uses CRLF line breaks, so the exact comparison in expectBoxes requires the command's text to
// carry the same \r\n separators.
const QString kLecturePackMissing =
    QStringLiteral("別売りのレクチャーパックをインストールしてください。\r\n"
                   "インストールの方法、入手の方法についてはホームページ・オンラインマニュアルをご覧ください。\r\n"
                   "なお、Grandelシリーズにはレクチャーパックはございませんのでご注意ください。");

// Creates any missing parent folders first, so a nested path such as sub/bt.pdf needs one call,
// then overwrites the file. Returns false only when the file cannot be opened, which is why
// callers wrap it in ASSERT_TRUE. The one-byte default makes a non-empty file.
bool touch(const QString &file, const QByteArray &content = QByteArray("x"))
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(content);
    return true;
}

// QFileInfo::exists reports a symlink by its target, so a dangling link reads as absent.
bool exists(const QString &path) { return QFileInfo::exists(path); }

// Holds only the two fields compared by expectBoxes; the record's buttons are checked separately
// where a test needs them.
struct Box {
    QString text;
    QString caption;
};

// The texts and captions of the boxes shown, to compare with what is expected.
std::vector<Box> shownBoxes(const ScriptedMsgBox &boxes)
{
    std::vector<Box> out;
    // Keeps the order in which the boxes appeared, which expectBoxes compares position by
    // position.
    for (const MsgBoxRecord &r : boxes.shown())
        out.push_back(Box{r.text, r.caption});
    return out;
}

// Stops the test when the counts differ, so the loop never indexes past either vector.
// SCOPED_TRACE tags any text or caption mismatch with that box's position.
void expectBoxes(const ScriptedMsgBox &boxes, const std::vector<Box> &expected)
{
    const std::vector<Box> shown = shownBoxes(boxes);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].caption, expected[i].caption);
    }
}

// The runner's part when a program cannot be started.
void failToStart(const ProcessCall &call)
{
    // The tests expect the command to catch this error and report the program's path in a box
    // instead of ending.
    throw ProcessStartError(call.program, QStringLiteral("No such file or directory"));
}

// Adds to the edition fixture a private runtime folder and the saved environment needed to restore
// it; folder, menu(), press, form and the setting helpers come from EditionTest.
class MenuCommandsTest : public fixtures::EditionTest {
protected:
    // Saves the old XDG_RUNTIME_DIR and current folder before anything changes them, so
    // releaseSharedState can put them back. The runtime folder is set before the edition is chosen
    // because the textbook's work folder lives under it.
    void SetUp() override
    {
        EditionTest::SetUp();
        // A runtime folder of our own: the textbook's work folder lives there.
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        m_previousCurrent = QDir::currentPath();
        useEdition(kCode, kTitle, fixtures::smallQuestionSet(true));
        BaseUrl = kBase;
    }

    // Clears the browser's static starting address, which the home-page test leaves set, then
    // restores the current folder changed by the leftover-installer test and the environment saved
    // in SetUp.
    void releaseSharedState() override
    {
        EditionTest::releaseSharedState();
        frmBrowser::StartingAddress.clear();
        QDir::setCurrent(m_previousCurrent);
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
    }

    // A path inside the program folder provided by the fixture.
    QString inProgram(const QString &relative) const { return folder.file(relative); }
    // A path inside the edition's data folder, which is the program folder's subfolder named by an
    // underscore plus the code, here _tst.
    QString inEdition(const QString &relative) const
    {
        return folder.file(QStringLiteral("_") + kCode + QStringLiteral("/") + relative);
    }

private:
    // Removed together with the fixture, and the textbook work folder is removed with it.
    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
    QString m_previousCurrent;
};

} // namespace

// ---- the decisions ------------------------------------------------------------

TEST(MenuCommandDecisions, OptionPackRoadPrefersTheInstallerThenTheProgram)
{
    // Each case lays out files and folders, then names the expected road and the paths it should
    // carry; an empty string means no path is expected.
    struct Case {
        const char *name;
        std::vector<const char *> files; // relative to the program folder
        std::vector<const char *> folders;
        OptionPackRoad::Kind kind;
        const char *installer; // expected, relative
        const char *program;
    } cases[] = {
        {"neither", {}, {}, OptionPackRoad::Missing, "", ""},
        {"installer", {"TESSERINOP_PACK.sh"}, {}, OptionPackRoad::Install, "TESSERINOP_PACK.sh", ""},
        {"installer in other letter case",
         {"tesserinop_pack.SH"},
         {},
         OptionPackRoad::Install,
         "tesserinop_pack.SH",
         ""},
        {"installer and program",
         {"TESSERINOP_PACK.sh", "tesserinop/tesserinop"},
         {},
         OptionPackRoad::Install,
         "TESSERINOP_PACK.sh",
         ""},
        {"program", {"tesserinop/tesserinop"}, {}, OptionPackRoad::Start, "", "tesserinop/tesserinop"},
        {"program in other letter case",
         {"TesserinOp/TesserinOp"},
         {},
         OptionPackRoad::Start,
         "",
         "TesserinOp/TesserinOp"},
        {"a folder in the program's place", {}, {"tesserinop/tesserinop"}, OptionPackRoad::Missing, "", ""},
        {"a folder in the installer's place", {}, {"TESSERINOP_PACK.sh"}, OptionPackRoad::Missing, "", ""},
        {"the old Windows names",
         {"TESSERINOP_PACK.EXE", "tesserinop/TesserinOp.exe"},
         {},
         OptionPackRoad::Missing,
         "",
         ""},
    };
    // A fresh temporary folder for each case keeps one case from seeing another's files.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        for (const char *f : c.files)
            ASSERT_TRUE(touch(dir.filePath(QString::fromUtf8(f))));
        for (const char *d : c.folders)
            ASSERT_TRUE(QDir().mkpath(dir.filePath(QString::fromUtf8(d))));
        // The rules these cases pin down: the installer, matched in any letter case, wins even
        // when the program is also present; a folder in either place does not count; the old .EXE
        // names are not matched at all.
        const OptionPackRoad road = optionPackRoad(dir.path());
        EXPECT_EQ(road.kind, c.kind);
        // The road carries the file name as it is found on disk, so the expected path keeps each
        // case's own letter case, for example tesserinop_pack.SH.
        EXPECT_EQ(road.installer, *c.installer ? dir.filePath(QString::fromUtf8(c.installer)) : QString());
        EXPECT_EQ(road.program, *c.program ? dir.filePath(QString::fromUtf8(c.program)) : QString());
        // workingFolder is the program's own folder, so for tesserinop/tesserinop it is the
        // tesserinop subfolder; it is empty on the other roads.
        EXPECT_EQ(road.workingFolder,
                  *c.program ? QFileInfo(dir.filePath(QString::fromUtf8(c.program))).absolutePath() : QString());
        // optionPackInstalled is true whenever the program exists, which includes the
        // installer-and-program case even though that case's road is Install.
        EXPECT_EQ(optionPackInstalled(dir.path()),
                  c.kind == OptionPackRoad::Start || QString::fromUtf8(c.name) == "installer and program");
    }
}

TEST(MenuCommandDecisions, LecturePackRoadFindsThePackInAnyLetterCase)
{
    // Each case lays out files in the edition folder and names the expected road and, for Install,
    // the installer's name as found on disk.
    struct Case {
        const char *name;
        std::vector<const char *> files; // relative to the edition folder
        std::vector<const char *> folders;
        LecturePackRoad::Kind kind;
        const char *installer;
    } cases[] = {
        {"nothing", {}, {}, LecturePackRoad::Missing, ""},
        {"KOR.dat", {"KOR.dat"}, {}, LecturePackRoad::Installed, ""},
        {"kor.dat in lower case", {"kor.dat"}, {}, LecturePackRoad::Installed, ""},
        {"Kor.DAT", {"Kor.DAT"}, {}, LecturePackRoad::Installed, ""},
        {"pack and installer", {"kor.dat", "KOR_PACK_tst.sh"}, {}, LecturePackRoad::Installed, ""},
        {"installer", {"KOR_PACK_tst.sh"}, {}, LecturePackRoad::Install, "KOR_PACK_tst.sh"},
        {"installer in other letter case", {"kor_pack_TST.SH"}, {}, LecturePackRoad::Install, "kor_pack_TST.SH"},
        {"another edition's installer", {"KOR_PACK_zop.sh"}, {}, LecturePackRoad::Missing, ""},
        {"a folder named KOR.dat", {}, {"KOR.dat"}, LecturePackRoad::Missing, ""},
        {"only the kor folder", {"kor/1.mp3"}, {}, LecturePackRoad::Missing, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        // The edition folder is created as _tst under the root, so the folders and files of each
        // case land inside it.
        const QString edition = root.filePath(QStringLiteral("_tst"));
        ASSERT_TRUE(QDir().mkpath(edition));
        for (const char *f : c.files)
            ASSERT_TRUE(touch(QDir(edition).filePath(QString::fromUtf8(f))));
        for (const char *d : c.folders)
            ASSERT_TRUE(QDir().mkpath(QDir(edition).filePath(QString::fromUtf8(d))));
        // Built the way the program builds it: program folder & "\_" & code.
        const QString dataPath = root.path() + QStringLiteral("\\_tst");
        // The rules pinned down here: KOR.dat in any letter case means installed and wins over an
        // installer; the installer must carry this edition's code; a folder named KOR.dat or a
        // bare kor folder does not count. The backslash form of dataPath must still reach the real
        // _tst folder.
        const LecturePackRoad road = lecturePackRoad(dataPath, QStringLiteral("tst"));
        EXPECT_EQ(road.kind, c.kind);
        EXPECT_EQ(road.installer, *c.installer ? QDir(edition).filePath(QString::fromUtf8(c.installer)) : QString());
        EXPECT_EQ(lecturePackInstalled(dataPath), c.kind == LecturePackRoad::Installed);
    }
    // The installer name is KOR_PACK_, then the code, then .sh, so the code qiv_p is kept as it
    // stands, underscore included.
    EXPECT_EQ(lecturePackInstallerName(QStringLiteral("qiv_p")), QStringLiteral("KOR_PACK_qiv_p.sh"));
}

TEST(MenuCommandDecisions, LmsAddressIsTheServerFollowedByLms)
{
    // One or several trailing slashes on the server collapse to one before LMS/ is added, and a
    // port stays in place.
    EXPECT_EQ(lmsAddress(QStringLiteral("http://lms.example.jp")), QStringLiteral("http://lms.example.jp/LMS/"));
    EXPECT_EQ(lmsAddress(QStringLiteral("https://lms.example.jp/")), QStringLiteral("https://lms.example.jp/LMS/"));
    EXPECT_EQ(lmsAddress(QStringLiteral("https://lms.example.jp:8443//")),
              QStringLiteral("https://lms.example.jp:8443/LMS/"));
}

TEST(MenuCommandDecisions, LecturePackLeftInTheProgramFolderMovesIntoTheEdition)
{
    QTemporaryDir root;
    const QString edition = root.filePath(QStringLiteral("_tst"));
    // The pack is laid out in upper case in the program folder; after the move the edition holds
    // it under the lower-case names kor and kor.dat.
    ASSERT_TRUE(touch(root.filePath(QStringLiteral("KOR/0001.mp3"))));
    ASSERT_TRUE(touch(root.filePath(QStringLiteral("KOR.DAT"))));
    ASSERT_TRUE(QDir().mkpath(edition));
    // The edition path is passed in the backslash form built by the program, and the move must
    // still find the real _tst folder.
    moveLecturePackIntoEdition(root.path(), root.path() + QStringLiteral("\\_tst"));
    EXPECT_TRUE(QFileInfo(QDir(edition).filePath(QStringLiteral("kor/0001.mp3"))).isFile());
    EXPECT_TRUE(QFileInfo(QDir(edition).filePath(QStringLiteral("kor.dat"))).isFile());
    EXPECT_FALSE(exists(root.filePath(QStringLiteral("KOR"))));
    EXPECT_FALSE(exists(root.filePath(QStringLiteral("KOR.DAT"))));

    // Nothing left behind: nothing moves, nothing fails.
    moveLecturePackIntoEdition(root.path(), root.path() + QStringLiteral("\\_tst"));
    // The pack moved by the first call is still found after the second call has found nothing to
    // move.
    EXPECT_TRUE(lecturePackInstalled(root.path() + QStringLiteral("\\_tst")));
}

TEST(MenuCommandDecisions, RemovingAnOldLecturePackNeverFollowsALink)
{
    QTemporaryDir root;
    const QString edition = root.filePath(QStringLiteral("_tst"));
    const QString elsewhere = root.filePath(QStringLiteral("keep"));
    ASSERT_TRUE(touch(QDir(elsewhere).filePath(QStringLiteral("precious.txt"))));
    ASSERT_TRUE(QDir().mkpath(edition));
    // A link named kor inside the edition points at a folder outside it; removal must take away
    // the link and leave the target's contents in place.
    ASSERT_TRUE(QFile::link(elsewhere, QDir(edition).filePath(QStringLiteral("kor"))));
    removeOldLecturePack(root.path() + QStringLiteral("\\_tst"));
    // Checked with isSymLink, because exists would follow the link to the target folder, which is
    // still there.
    EXPECT_FALSE(QFileInfo(QDir(edition).filePath(QStringLiteral("kor"))).isSymLink());
    EXPECT_TRUE(QFileInfo(QDir(elsewhere).filePath(QStringLiteral("precious.txt"))).isFile());

    // A real mixed-case Kor folder with a nested file must be removed whole.
    ASSERT_TRUE(touch(QDir(edition).filePath(QStringLiteral("Kor/sub/1.mp3"))));
    removeOldLecturePack(root.path() + QStringLiteral("\\_tst"));
    EXPECT_FALSE(exists(QDir(edition).filePath(QStringLiteral("Kor"))));
}

// ---- end ------------------------------------------------------------------------

TEST_F(MenuCommandsTest, EndSavesTheOptionsRemovesTheTextbookLeftoversAndEnds)
{
    frmMenu &m = menu();
    // The settings read below are what the end button writes for these choices.
    m.optBoro->setChecked(true);
    m.optRandom->setChecked(true);
    m.chkTimeLimit->setCheckState(Qt::Checked);
    // A leftover textbook file in the program folder and another nested in the work folder; both
    // must be gone once the program has ended.
    ASSERT_TRUE(touch(inProgram(QStringLiteral("BT.pdf")), "%PDF-1.4"));
    const QString work = textbookWorkFolder();
    // The work folder must have a path here, or the later check that it is gone would prove
    // nothing.
    ASSERT_FALSE(work.isEmpty());
    ASSERT_TRUE(touch(QDir(work).filePath(QStringLiteral("sub/bt.pdf")), "%PDF-1.4"));

    RecordingProcessRunner runner;
    ScriptedMsgBox boxes;
    EndProgramRecorder ends;
    // Ending surfaces as ProgramEnded thrown out of the click, and the recorder counts exactly one
    // end.
    EXPECT_THROW(m.cmdEnd->click(), ProgramEnded);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(boxes.count(), 0);
    // Deletions are file operations: no command interpreter is started.
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_FALSE(exists(inProgram(QStringLiteral("BT.pdf"))));
    EXPECT_FALSE(exists(work));

    // Option buttons are stored as True or False, and the check box is stored as 1 when it is
    // checked.
    EXPECT_EQ(readSetting(Key::optBoro), QStringLiteral("True"));
    EXPECT_EQ(readSetting(Key::optAll), QStringLiteral("False"));
    EXPECT_EQ(readSetting(Key::optRandom), QStringLiteral("True"));
    EXPECT_EQ(readSetting(Key::optGosya), QStringLiteral("True"));
    EXPECT_EQ(readSetting(Key::chkTimeLimit), QStringLiteral("1"));
    // The main window's geometry is not saved on this road.
    EXPECT_EQ(readSetting(Key::MainLeft), keyDefault(Key::MainLeft));
    // The options come back at the next load.
    Forms::clear();
    // Forms::clear drops the loaded forms, so menu() builds a new menu that reads the saved
    // settings.
    frmMenu &again = menu();
    EXPECT_TRUE(again.optBoro->isChecked());
    EXPECT_TRUE(again.optRandom->isChecked());
    EXPECT_EQ(again.chkTimeLimit->checkState(), Qt::Checked);
}

TEST_F(MenuCommandsTest, EndWithNothingToRemoveStillEnds)
{
    frmMenu &m = menu();
    EndProgramRecorder ends;
    // Even with no leftovers and no runner or answerer in scope, the end button still throws
    // ProgramEnded and records one end.
    EXPECT_THROW(m.cmdEnd->click(), ProgramEnded);
    EXPECT_EQ(ends.count(), 1);
}

// ---- help and web pages ------------------------------------------------------------

TEST_F(MenuCommandsTest, HelpShowsTheMainWindowsHelpContents)
{
    // The help file sits at pack/help.html in the program folder, and the help window must show it
    // by its local file URL.
    ASSERT_TRUE(touch(inProgram(QStringLiteral("pack/help.html")), "<html><body><h1>目次</h1></body></html>"));
    frmMenu &m = menu();
    ScriptedMsgBox boxes;
    press(m.cmdHelp);
    EXPECT_EQ(boxes.count(), 0);
    // The help window belongs to the main window rather than the menu, and it is reached through
    // form<frmMain>().
    HelpWindow *help = form<frmMain>().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser()->source(), QUrl::fromLocalFile(inProgram(QStringLiteral("pack/help.html"))));
}

TEST_F(MenuCommandsTest, HomeAndSupportPagesOpenTheEditionsAddressesInTheBrowserWindow)
{
    frmMenu &m = menu();
    struct Case {
        SCommandButton *button;
        QString expected;
    } cases[] = {
        {m.cmdWWW, kBase},
        {m.cmdWWWSupport, kBase + QStringLiteral("contents/support/")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Each press loads a browser window whose view is the recording one, which lists the
        // addresses navigated to; exactly one navigation is expected per press.
        press(c.button);
        frmBrowser *browser = Forms::loaded<frmBrowser>();
        ASSERT_NE(browser, nullptr);
        auto *view = qobject_cast<RecordingBrowserView *>(browser->brwWebBrowser);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->navigations(), QList<QUrl>{QUrl(c.expected)});
        EXPECT_TRUE(browser->Visible());
        // Unloading the browser before the next case makes the next press build a fresh window, so
        // its navigation list holds only that case's address.
        ASSERT_TRUE(Forms::unload<frmBrowser>());
    }

    // The public home-page procedure (called by the start-up notice) does the same.
    m.cmdWWW_Click();
    ASSERT_TRUE(Forms::isLoaded<frmBrowser>());
    EXPECT_EQ(frmBrowser::StartingAddress, kBase);
}

// ---- learning-management site ---------------------------------------------------------

TEST_F(MenuCommandsTest, LmsSiteOpensInTheConfiguredBrowserByArgumentList)
{
    frmMenu &m = menu();
    struct Case {
        const char *browser; // nullptr: the default
        const char *server;
        const char *program;
        const char *address;
    } cases[] = {
        {nullptr, nullptr, "xdg-open", "http://lms.velbrio.example/LMS/"},
        {"/opt/My Browser/browser", "https://lms.example.jp/", "/opt/My Browser/browser",
         "https://lms.example.jp/LMS/"},
        {"firefox", "http://lms.example.jp/a b\";rm -rf x", "firefox", "http://lms.example.jp/a b\";rm -rf x/LMS/"},
    };
    // Settings written in one case stay for the next, so the order matters. The first case relies
    // on no LMS setting written yet and gets xdg-open with the default server.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        if (c.browser)
            writeSetting(Key::LmsBrowserPath, QString::fromUtf8(c.browser));
        if (c.server)
            writeSetting(Key::LmsServer, QString::fromUtf8(c.server));
        RecordingProcessRunner runner;
        ScriptedMsgBox boxes;
        m.cmdLMS->click();
        ASSERT_EQ(runner.calls.size(), 1u);
        const ProcessCall &call = runner.calls.front();
        EXPECT_EQ(call.program, QString::fromUtf8(c.program));
        // The address is passed as one argument, unchanged, with its space, quote and semicolon,
        // so no shell splits it or runs it; a browser path with a space is likewise kept whole.
        EXPECT_EQ(call.arguments, QStringList{QString::fromUtf8(c.address)});
        EXPECT_FALSE(call.detached); // the menu waits for the browser
        EXPECT_EQ(call.windowStyle, vbNormalFocus);
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST_F(MenuCommandsTest, ABrowserThatCannotStartIsReported)
{
    frmMenu &m = menu();
    // A browser path that fails to start must be reported in one box that names the path, and the
    // program must not end.
    writeSetting(Key::LmsBrowserPath, QStringLiteral("/nowhere/browser"));
    RecordingProcessRunner runner;
    runner.onCall = failToStart;
    ScriptedMsgBox boxes{vbOK};
    EndProgramRecorder ends;
    m.cmdLMS->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("/nowhere/browser")));
    EXPECT_FALSE(ends.ended());
}

// ---- option pack -----------------------------------------------------------------------

TEST_F(MenuCommandsTest, OptionPackInstallerRunsAndEndsTheProgramWhenThePackIsThere)
{
    // Edge: the installer and an installed option pack both present: the
    // installer road is taken.
    for (bool alreadyInstalled : {false, true}) {
        SCOPED_TRACE(alreadyInstalled);
        // A mixed-case installer name, which the case-insensitive match must still find.
        const QString installer = inProgram(QStringLiteral("Tesserinop_Pack.sh"));
        ASSERT_TRUE(touch(installer, "#!/bin/sh\n"));
        // Removes the program created by the previous pass's runner, so the first pass starts
        // without an installed program.
        QFile::remove(inProgram(QStringLiteral("tesserinop/tesserinop")));
        if (alreadyInstalled) {
            ASSERT_TRUE(touch(inProgram(QStringLiteral("tesserinop/tesserinop"))));
        }
        frmMenu &m = menu();
        m.optRandom->setChecked(true);

        RecordingProcessRunner runner;
        // The runner's call creates the program, as a successful install would; the command checks
        // for it before showing kCopyDone and ending.
        runner.onCall = [&](const ProcessCall &) {
            ASSERT_TRUE(touch(inProgram(QStringLiteral("tesserinop/tesserinop"))));
        };
        // Three scripted OK answers, one for each box expected on this road.
        ScriptedMsgBox boxes{vbOK, vbOK, vbOK};
        EndProgramRecorder ends;
        EXPECT_THROW(press(m.cmdOP), ProgramEnded);
        EXPECT_EQ(ends.count(), 1);
        expectBoxes(boxes, {{QStringLiteral("オプションパックをインストールします。"), kNotice},
                            {kEndsWhileInstalling, kNotice},
                            {kCopyDone, kNotice}});
        ASSERT_EQ(runner.calls.size(), 1u);
        // The installer is run by /bin/sh with its path as the only argument, waited for, with
        // normal focus.
        EXPECT_EQ(runner.calls[0].program, QStringLiteral("/bin/sh"));
        EXPECT_EQ(runner.calls[0].arguments, QStringList{installer});
        EXPECT_FALSE(runner.calls[0].detached);
        EXPECT_EQ(runner.calls[0].windowStyle, vbNormalFocus);
        // After a confirmed install the installer file is deleted.
        EXPECT_FALSE(exists(installer));
        // Nothing is saved on this road.
        EXPECT_EQ(readSetting(Key::optRandom), QStringLiteral("False"));
        // Clearing the forms lets the next pass's menu() load a new menu.
        Forms::clear();
    }
}

TEST_F(MenuCommandsTest, OptionPackInstallerThatInstallsNothingIsKeptAndReported)
{
    const QString installer = inProgram(QStringLiteral("TESSERINOP_PACK.sh"));
    ASSERT_TRUE(touch(installer, "#!/bin/sh\n"));
    frmMenu &m = menu();
    struct Case {
        const char *name;
        // A null handler means the runner only records the call, so the installer leaves no
        // program behind.
        std::function<void(const ProcessCall &)> installer;
        const char *says;
    } cases[] = {
        {"ran, left nothing", nullptr, "オプションパックのインストールを確認できませんでした。"},
        {"could not start", failToStart, "次のファイルを起動できませんでした。"},
    };
    // The same menu is pressed in both cases; the installer kept after the first case is the one
    // the second case runs.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingProcessRunner runner;
        runner.onCall = c.installer;
        ScriptedMsgBox boxes{vbOK, vbOK, vbOK};
        EndProgramRecorder ends;
        press(m.cmdOP);
        EXPECT_FALSE(ends.ended());
        ASSERT_EQ(boxes.count(), 3);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("オプションパックをインストールします。"));
        EXPECT_EQ(boxes.shown()[1].text, kEndsWhileInstalling);
        // Only the opening of the last box is compared, because the text goes on with details such
        // as the file's path.
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.says))) << boxes.last().text.toStdString();
        EXPECT_NE(boxes.last().text, kCopyDone);
        EXPECT_EQ(runner.calls.size(), 1u);
        // When the install cannot be confirmed, the installer file stays where it was.
        EXPECT_TRUE(exists(installer));
        EXPECT_FALSE(exists(inProgram(QStringLiteral("tesserinop/tesserinop"))));
    }
}

TEST_F(MenuCommandsTest, InstalledOptionPackStartsDetachedWithoutArgumentsInItsFolder)
{
    // A program and no installer, so the Start road is taken.
    const QString program = inProgram(QStringLiteral("tesserinop/tesserinop"));
    ASSERT_TRUE(touch(program));
    frmMenu &m = menu();
    RecordingProcessRunner runner;
    ScriptedMsgBox boxes;
    EndProgramRecorder ends;
    press(m.cmdOP);
    ASSERT_EQ(runner.calls.size(), 1u);
    const ProcessCall &call = runner.calls.front();
    EXPECT_EQ(call.program, program);
    EXPECT_TRUE(call.arguments.isEmpty());
    // The program is started detached, with no arguments, in its own folder, and the menu does not
    // wait for it.
    EXPECT_TRUE(call.detached);
    EXPECT_EQ(call.workingDirectory, inProgram(QStringLiteral("tesserinop")));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(ends.ended());
    // Tesserin goes on: the menu is still there.
    EXPECT_TRUE(Forms::isLoaded<frmMenu>());

    // An option pack that will not start is reported; nothing ends.
    runner.onCall = failToStart;
    // This second answerer is created while the first is still alive, and it is the one that
    // receives the box, as its count shows.
    ScriptedMsgBox failure{vbOK};
    press(m.cmdOP);
    ASSERT_EQ(failure.count(), 1);
    EXPECT_TRUE(failure.last().text.contains(program));
    EXPECT_FALSE(ends.ended());
}

TEST_F(MenuCommandsTest, MissingOptionPackShowsTheInstallMessageAndNothingElse)
{
    frmMenu &m = menu();
    RecordingProcessRunner runner;
    // With no installer and no program, one OK-only box carries kOptionPackMissing, and nothing is
    // run.
    ScriptedMsgBox boxes{vbOK};
    EndProgramRecorder ends;
    press(m.cmdOP);
    expectBoxes(boxes, {{kOptionPackMissing, kNotice}});
    EXPECT_EQ(boxes.shown()[0].buttons, vbOKOnly);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_FALSE(ends.ended());
}

// ---- lecture pack ---------------------------------------------------------------------------

TEST_F(MenuCommandsTest, InstalledLecturePackInAnyLetterCaseKeepsTheOption)
{
    frmMenu &m = menu();
    // Each marker is created, checked and removed in turn, so only one spelling exists at a time.
    for (const char *marker : {"kor.dat", "KOR.dat", "Kor.Dat"}) {
        SCOPED_TRACE(marker);
        ASSERT_TRUE(touch(inEdition(QString::fromUtf8(marker))));
        // Starting from Nashi makes the click on Ari a real change that the command must accept.
        m.optKogiNashi->setChecked(true);
        RecordingProcessRunner runner;
        ScriptedMsgBox boxes;
        EndProgramRecorder ends;
        // With the pack present, clicking Ari keeps it chosen, shows no box and runs nothing.
        m.optKogiAri->click();
        EXPECT_TRUE(m.optKogiAri->isChecked());
        EXPECT_FALSE(m.optKogiNashi->isChecked());
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_TRUE(runner.calls.empty());
        EXPECT_FALSE(ends.ended());
        ASSERT_TRUE(QFile::remove(inEdition(QString::fromUtf8(marker))));
    }
}

TEST_F(MenuCommandsTest, LeftoverLectureInstallerInTheWorkingFolderGoesOnlyWhenThePackIsThere)
{
    QTemporaryDir working;
    // The current folder moves to a temporary one holding a stray KOR_PACK_tst.sh;
    // releaseSharedState restores the folder afterwards.
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const QString stray = QDir(working.path()).filePath(QStringLiteral("KOR_PACK_tst.sh"));
    ASSERT_TRUE(touch(stray));
    frmMenu &m = menu();

    // No pack: the learner's installer stays where it is.
    {
        // Scoped to this block, so the second click below gets a fresh answerer that expects no
        // box.
        ScriptedMsgBox boxes{vbOK};
        m.optKogiAri->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(exists(stray));
    }
    // Pack installed: the leftover is not needed any more.
    ASSERT_TRUE(touch(inEdition(QStringLiteral("KOR.dat"))));
    ScriptedMsgBox none;
    m.optKogiAri->click();
    EXPECT_EQ(none.count(), 0);
    // With the pack present, the click deletes the stray installer from the working folder.
    EXPECT_FALSE(exists(stray));
}

TEST_F(MenuCommandsTest, NoLecturePackNorInstallerShowsTheMessageAndFallsBackToNashi)
{
    frmMenu &m = menu();
    RecordingProcessRunner runner;
    ScriptedMsgBox boxes{vbOK};
    EndProgramRecorder ends;
    // With neither the pack nor an installer, one box with kLecturePackMissing appears and the
    // choice falls back to Nashi.
    m.optKogiAri->click();
    expectBoxes(boxes, {{kLecturePackMissing, kNotice}});
    EXPECT_FALSE(m.optKogiAri->isChecked());
    EXPECT_TRUE(m.optKogiNashi->isChecked());
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_FALSE(ends.ended());
}

TEST_F(MenuCommandsTest, LectureInstallerThatLeavesThePackEndsAndIsDeleted)
{
    const QString installer = inEdition(QStringLiteral("KOR_PACK_tst.sh"));
    ASSERT_TRUE(touch(installer, "#!/bin/sh\n"));
    // An old, half-installed pack folder: gone before the installer runs.
    ASSERT_TRUE(touch(inEdition(QStringLiteral("kor/old.mp3"))));
    frmMenu &m = menu();

    bool oldFolderGoneWhenInstallerRan = false;
    RecordingProcessRunner runner;
    // Records whether the old kor folder was already gone when the installer ran, which proves
    // that removal comes before the run. It then places the pack in the program folder.
    runner.onCall = [&](const ProcessCall &) {
        oldFolderGoneWhenInstallerRan = !exists(inEdition(QStringLiteral("kor")));
        // The installer leaves the pack in the program folder.
        ASSERT_TRUE(touch(inProgram(QStringLiteral("kor/0001.mp3"))));
        ASSERT_TRUE(touch(inProgram(QStringLiteral("kor.dat"))));
    };
    ScriptedMsgBox boxes{vbOK, vbOK, vbOK};
    EndProgramRecorder ends;
    EXPECT_THROW(m.optKogiAri->click(), ProgramEnded);
    EXPECT_EQ(ends.count(), 1);
    expectBoxes(boxes, {{QStringLiteral("レクチャーパックをインストールします。"), kNotice},
                        {kEndsWhileInstalling, kNotice},
                        {kCopyDone, kNotice}});
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].program, QStringLiteral("/bin/sh"));
    EXPECT_EQ(runner.calls[0].arguments, QStringList{installer});
    EXPECT_FALSE(runner.calls[0].detached);
    EXPECT_EQ(runner.calls[0].windowStyle, vbNormalFocus);
    EXPECT_TRUE(oldFolderGoneWhenInstallerRan);
    // The pack was moved from the program folder into the edition, and the old file is gone; the
    // program folder no longer has a kor folder.
    EXPECT_TRUE(QFileInfo(inEdition(QStringLiteral("kor/0001.mp3"))).isFile());
    EXPECT_FALSE(exists(inEdition(QStringLiteral("kor/old.mp3"))));
    EXPECT_TRUE(QFileInfo(inEdition(QStringLiteral("kor.dat"))).isFile());
    EXPECT_FALSE(exists(inProgram(QStringLiteral("kor"))));
    // The installer is deleted once the pack is confirmed.
    EXPECT_FALSE(exists(installer));
}

TEST_F(MenuCommandsTest, LectureInstallerWithoutAPackAfterwardsIsKeptAndReported)
{
    const QString installer = inEdition(QStringLiteral("KOR_PACK_tst.sh"));
    ASSERT_TRUE(touch(installer, "#!/bin/sh\n"));
    frmMenu &m = menu();
    struct Case {
        const char *name;
        std::function<void(const ProcessCall &)> installer;
        const char *says;
    } cases[] = {
        {"ran, left nothing", nullptr, "レクチャーパックのインストールを確認できませんでした。"},
        // Only the folder, without kor.dat: the pack is not there.
        {"ran, left a folder only",
         [&](const ProcessCall &) { ASSERT_TRUE(touch(inProgram(QStringLiteral("kor/0001.mp3")))); },
         "レクチャーパックのインストールを確認できませんでした。"},
        {"could not start", failToStart, "次のファイルを起動できませんでした。"},
    };
    // Each case starts at Nashi, and the installer kept by one case is the one the next case runs.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m.optKogiNashi->setChecked(true);
        RecordingProcessRunner runner;
        runner.onCall = c.installer;
        ScriptedMsgBox boxes{vbOK, vbOK, vbOK};
        EndProgramRecorder ends;
        m.optKogiAri->click();
        EXPECT_FALSE(ends.ended());
        ASSERT_EQ(boxes.count(), 3);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("レクチャーパックをインストールします。"));
        EXPECT_EQ(boxes.shown()[1].text, kEndsWhileInstalling);
        // Only the opening of the last box is compared, because the text may go on with details
        // such as the path.
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.says))) << boxes.last().text.toStdString();
        EXPECT_EQ(runner.calls.size(), 1u);
        EXPECT_TRUE(exists(installer));
        // The lectures cannot play: the option goes back to なし.
        EXPECT_FALSE(m.optKogiAri->isChecked());
        EXPECT_TRUE(m.optKogiNashi->isChecked());
    }
}

// The real runner starts a detached program in the folder it is given (the
// option pack starts in its own folder).
TEST(MenuCommandDecisions, DetachedProgramStartsInTheGivenFolder)
{
    // Uses the system touch program, so the folder it started in shows up as the file it creates
    // there.
    const QString touchProgram = QStringLiteral("/usr/bin/touch");
    if (!QFileInfo(touchProgram).isExecutable())
        GTEST_SKIP() << "no touch program";
    QTemporaryDir dir;
    // Calls the real StartDetached rather than the recording runner; the relative file name lands
    // in dir only if the program started there.
    StartDetached(touchProgram, QStringList{QStringLiteral("started-here")}, dir.path());
    const QString marker = dir.filePath(QStringLiteral("started-here"));
    // The detached program runs on its own, so the test waits up to kPatienceMs for the file to
    // appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return exists(marker); }, fixtures::kPatienceMs));
}
