// The data installation that an interrupted set-up left to the program, and
// the on-line update check: the timestamp files, the date comparison, the
// installer dialog loop and the scripts handed over to.
#include "main/DataInstall.h"
#include "main/Globals.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Runtime.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tesserin;

namespace {

// Every script in these tests is run by this shell, with the script's path as its first argument
// and never as the program itself.
const QString kSh = QStringLiteral("/bin/sh");
// Compared whole with the notice that resumes an installation, so a change to its wording or its
// "\r\n" breaks must be made here as well.
const QString kContinueText = QStringLiteral("引き続き問題データのインストールを行います。\r\n"
                                             "データのコピーが終了した後に再度プログラムを起動します。");
// The locate box names the installer and the folder the program really uses.
QString locateText()
{
    // Built at call time from InstallRoot, which SetUp points at a temporary folder, so it is
    // valid only inside a DataInstallTest test.
    return QStringLiteral("install_files.shを指定してください。\r\n"
                          "デフォルトでインストールした場合は\r\n") +
           InstallRoot +
           QStringLiteral("/dat/に保存されておりますが、\r\n"
                          "手動で場所を変更した場合は変更した場所を指定してください。");
}
// The offer that CheckForUpdate shows with Yes and No; answering Yes leads to the release note and
// the download.
const QString kUpdateText = QStringLiteral("新しいバージョンの問題集が利用できます。\r\n"
                                           "回線の状態によっては時間がかかる場合もございますが、\r\n"
                                           "途中でキャンセルはできませんので予めご了承下さい。\r\n\r\n"
                                           "ダウンロードしてインストールをしますか？");

// Creates the parent folders first, so nested names such as "cd rom/dat/install_files.sh" can be
// written; an existing file is truncated.
void writeText(const QString &file, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // An ASSERT in a void helper returns only from the helper, and the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Today as the scripts get it; a run across midnight may see either day.
bool isToday(const QString &argument, const QDate &before)
{
    // The day is taken before the code under test runs and compared again afterwards, so a run
    // that crosses midnight passes with either date.
    return argument == dateArgument(before) || argument == dateArgument(QDate::currentDate());
}

// Each test starts from fresh globals, its own program folder and its own install root, so
// timestamp files and installers never carry over between tests.
class DataInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        InitGlobals();
        // The default installer location, InstallRoot + "/dat/install_files.sh", therefore lies in
        // a folder that is removed when the fixture ends.
        InstallRoot = m_installRoot.path();
        today = QDate::currentDate();
    }
    void TearDown() override
    {
        // Cleared so that a chooser lambda capturing a test's locals is not called after that test
        // has returned.
        setInstallerChooser(nullptr);
        Forms::clear();
        resetSharedState();
    }

    QString inProgram(const char *name) const { return program.file(QString::fromUtf8(name)); }
    // Writes a script that only exits; these tests check the path and arguments it is started
    // with, never what it does.
    void deliverScript(const char *name) { writeText(inProgram(name), "#!/bin/sh\nexit 0\n"); }

    fixtures::ProgramFolder program;
    QDate today;

private:
    QTemporaryDir m_installRoot;
};

// ---- dates ----------------------------------------------------------------------

TEST(TimestampDate, YearFirstFormsWhateverTheLocale)
{
    const QLocale previous;
    // With US English as the default, the month-first item below shows that timestampDate does not
    // fall back on the locale's own date order.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char *item;
        QDateTime expected; // invalid: not a date
    } cases[] = {
        {"2009/04/01", QDateTime(QDate(2009, 4, 1), QTime(0, 0), Qt::UTC)},
        {"2009/4/1", QDateTime(QDate(2009, 4, 1), QTime(0, 0), Qt::UTC)},
        {"2009-04-01", QDateTime(QDate(2009, 4, 1), QTime(0, 0), Qt::UTC)},
        {"20090401", QDateTime(QDate(2009, 4, 1), QTime(0, 0), Qt::UTC)},
        {"#2009-04-01#", QDateTime(QDate(2009, 4, 1), QTime(0, 0), Qt::UTC)},
        {" 2009/04/01 13:05:09 ", QDateTime(QDate(2009, 4, 1), QTime(13, 5, 9), Qt::UTC)},
        {"2009/04/01 13:05", QDateTime(QDate(2009, 4, 1), QTime(13, 5), Qt::UTC)},
        {"", QDateTime()},
        {"new", QDateTime()},
        {"2009/13/01", QDateTime()},
        {"2009/02/30", QDateTime()},
        {"04/01/2009", QDateTime()}, // month-first is not read as the locale would
        {"2009/04/01 25:00", QDateTime()},
        {"2009/04/01x", QDateTime()},
        {"2009年4月1日", QDateTime(QDate(2009, 4, 1), QTime(0, 0), Qt::UTC)},
        {"2009年04月01日 13:05", QDateTime(QDate(2009, 4, 1), QTime(13, 5), Qt::UTC)},
        {"2009年2月30日", QDateTime()},
    };
    // An invalid expected value means the item is rejected; a valid one must match the date, the
    // time and the UTC spec.
    for (const auto &c : cases)
        EXPECT_EQ(timestampDate(QString::fromUtf8(c.item)), c.expected) << c.item;
    QLocale::setDefault(previous);
}

TEST(TimestampDate, ScriptArgumentIsDigitsInEveryLocale)
{
    const QLocale previous;
    // The Arabic locale writes its own digit forms, yet the script argument must stay "yyyyMMdd"
    // in ASCII digits.
    for (const QLocale &locale : {QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::Arabic, QLocale::Egypt),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(dateArgument(QDate(2009, 4, 1)), QStringLiteral("20090401")) << locale.name().toStdString();
        EXPECT_EQ(dateArgument(QDate(2024, 12, 31)), QStringLiteral("20241231"));
    }
    QLocale::setDefault(previous);
}

TEST(ReleaseNote, ItemsAfterTheDateEachOnItsLine)
{
    // The date line is dropped, the other lines are split on commas outside quotes, and each item
    // ends with "\r\n". "誤り,二か所を修正" becomes two lines, while the quoted "法改正, 2009年" stays one
    // line with its comma and loses its quotes.
    EXPECT_EQ(releaseNote(QStringLiteral("2009/04/01\r\n第2版です。\r\n誤り,二か所を修正\r\n\"法改正, 2009年\"\r\n")),
              QStringLiteral("第2版です。\r\n誤り\r\n二か所を修正\r\n法改正, 2009年\r\n"));
    // A file that holds only the date gives an empty note.
    EXPECT_EQ(releaseNote(QStringLiteral("2009/04/01\r\n")), QString());
}

TEST(InstallerPath, FileNameMustBeExact)
{
    const struct {
        const char *path;
        bool accepted;
    } cases[] = {
        {"/home/a/_TESSERIN_INSTALL/dat/install_files.sh", true},
        {"/media/cd rom/dat/install_files.sh", true},
        {"install_files.sh", true},
        {"/media/cdrom/dat/INSTALL_FILES.SH", false},
        {"/media/cdrom/dat/Install_files.sh", false},
        {"/media/cdrom/dat/install_files.exe", false},
        {"/media/cdrom/dat/install_files.sh.bak", false},
        {"/media/cdrom/dat/old_install_files.sh", false},
        {"/media/install_files.sh/other.sh", false},
        {"", false},
    };
    // Only the exact lower-case name "install_files.sh" as the last path part is accepted; a
    // folder of that name or an empty path is not.
    for (const auto &c : cases)
        EXPECT_EQ(isInstallerPath(QString::fromUtf8(c.path)), c.accepted) << c.path;
}

// ---- the update check ---------------------------------------------------------

TEST_F(DataInstallTest, UpdateOfferedOnlyWhenTheWebDateIsLater)
{
    // A missing or garbled web date never offers the update, while a missing or garbled installed
    // date offers it whenever the web date is valid.
    const struct {
        const char *name;
        const char *installed; // nullptr: no file
        const char *web;       // nullptr: no file
        bool offered;
    } cases[] = {
        {"equal", "2009/04/01", "2009/04/01", false},
        {"web newer", "2009/04/01", "2009/04/02", true},
        {"web newer by a year", "2009/12/31", "2010/01/01", true},
        {"installed newer", "2009/04/02", "2009/04/01", false},
        {"web file missing", "2009/04/01", nullptr, false},
        {"both missing", nullptr, nullptr, false},
        {"never installed, web present", nullptr, "2009/04/01", true},
        {"web date garbled", "2009/04/01", "see you", false},
        {"installed date garbled", "unknown", "2009/04/01", true},
        {"both garbled", "x", "y", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed on each round so that a file written for one case cannot decide
        // the next.
        QFile::remove(inProgram(DataInstall::TimestampFile));
        QFile::remove(inProgram(DataInstall::WebTimestampFile));
        if (c.installed)
            writeText(inProgram(DataInstall::TimestampFile), QByteArray(c.installed) + "\r\n");
        if (c.web)
            writeText(inProgram(DataInstall::WebTimestampFile), QByteArray(c.web) + "\r\n新しい問題\r\n");

        RecordingProcessRunner runner;
        ScriptedMsgBox boxes;
        // Answering No lets CheckForUpdate return normally instead of ending the program.
        if (c.offered)
            boxes.answer(vbNo);
        EndProgramRecorder ends;
        CheckForUpdate();

        ASSERT_EQ(boxes.count(), c.offered ? 1 : 0);
        if (c.offered) {
            EXPECT_EQ(boxes.last().text, kUpdateText);
            EXPECT_EQ(boxes.last().buttons, vbYesNo);
            EXPECT_EQ(boxes.last().caption, QStringLiteral("バージョンアップのお知らせ"));
        }
        // The web timestamp already exists, so the check must run no process at all.
        EXPECT_TRUE(runner.calls.empty()); // no check script delivered
        EXPECT_FALSE(ends.ended());
    }
}

TEST_F(DataInstallTest, AcceptedUpdateRunsTheCheckShowsTheNoteStartsTheDownloadAndEnds)
{
    // A program folder with blanks in its path: each path stays one argument.
    const QString folder = program.file(QStringLiteral("My Programs/tesserin"));
    QDir().mkpath(folder);
    setAppPath(folder);
    // Only the two scripts and the installed timestamp exist; the web timestamp appears only when
    // the check script is run.
    writeText(folder + QStringLiteral("/install_timestamp.txt"), "2009/04/01\r\n");
    writeText(folder + QStringLiteral("/install_wget_check.sh"), "#!/bin/sh\n");
    writeText(folder + QStringLiteral("/install_wget_exec.sh"), "#!/bin/sh\n");

    RecordingProcessRunner runner;
    // The check script leaves the web timestamp behind.
    runner.onCall = [&](const ProcessCall &call) {
        if (!call.detached)
            writeText(folder + QStringLiteral("/install_timestamp_web.txt"),
                      "2009/05/01\r\n問題を追加しました。\r\n解説,条文を更新\r\n\"平成21年, 改正対応\"\r\n");
    };
    ScriptedMsgBox boxes{vbYes, vbOK};
    EndProgramRecorder ends;
    // After the download has been started detached, CheckForUpdate ends the program by throwing
    // ProgramEnded.
    EXPECT_THROW(CheckForUpdate(), ProgramEnded);

    ASSERT_EQ(runner.calls.size(), 2u);
    EXPECT_EQ(runner.calls[0].program, kSh);
    // The check script is given the program folder as its one argument, run hidden and waited for.
    EXPECT_EQ(runner.calls[0].arguments, (QStringList{folder + QStringLiteral("/install_wget_check.sh"), folder}));
    EXPECT_EQ(runner.calls[0].windowStyle, vbHide);
    EXPECT_FALSE(runner.calls[0].detached);

    ASSERT_EQ(boxes.count(), 2);
    // The note is the web timestamp file read through the same rules as releaseNote.
    EXPECT_EQ(boxes.shown()[1].text,
              QStringLiteral("問題を追加しました。\r\n解説\r\n条文を更新\r\n平成21年, 改正対応\r\n"));
    EXPECT_EQ(boxes.shown()[1].buttons, vbOKCancel);
    EXPECT_EQ(boxes.shown()[1].caption, QStringLiteral("メッセージ"));

    EXPECT_TRUE(runner.calls[1].detached);
    EXPECT_EQ(runner.calls[1].program, kSh);
    ASSERT_EQ(runner.calls[1].arguments.size(), 3);
    // The download script is given the program folder and today's date in digits.
    EXPECT_EQ(runner.calls[1].arguments[0], folder + QStringLiteral("/install_wget_exec.sh"));
    EXPECT_EQ(runner.calls[1].arguments[1], folder);
    EXPECT_TRUE(isToday(runner.calls[1].arguments[2], today)) << runner.calls[1].arguments[2].toStdString();
    EXPECT_EQ(ends.count(), 1);
}

TEST_F(DataInstallTest, DecliningOrAMissingDownloadScriptGoesOn)
{
    // A later web date, so the update is offered in every case below.
    writeText(inProgram(DataInstall::TimestampFile), "2009/04/01\r\n");
    writeText(inProgram(DataInstall::WebTimestampFile), "2009/05/01\r\n新版\r\n");

    // No stops at the offer, Cancel stops at the note, and a missing download script is reported
    // in a third box; in no case is a process started or the program ended.
    const struct {
        const char *name;
        std::vector<int> answers;
        bool script;
        int boxes;
    } cases[] = {
        {"No", {vbNo}, true, 1},
        {"Cancel on the note", {vbYes, vbCancel}, true, 2},
        {"no download script", {vbYes, vbOK, vbOK}, false, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(inProgram(DataInstall::WgetExecScript));
        if (c.script)
            deliverScript(DataInstall::WgetExecScript);
        RecordingProcessRunner runner;
        ScriptedMsgBox boxes;
        for (int a : c.answers)
            boxes.answer(a);
        EndProgramRecorder ends;
        CheckForUpdate();
        EXPECT_EQ(boxes.count(), c.boxes);
        EXPECT_TRUE(runner.calls.empty());
        EXPECT_FALSE(ends.ended());
        if (!c.script) {
            // The report names the full path of the script that could not be started.
            EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("次のファイルを起動できませんでした。\r\n") +
                                                     inProgram(DataInstall::WgetExecScript)));
            EXPECT_EQ(boxes.last().caption, QStringLiteral("注意"));
        }
    }
}

// ---- the interrupted installation ------------------------------------------------

TEST_F(DataInstallTest, InstalledDataGoStraightOn)
{
    // An installed timestamp means the installation has already finished: no notice, no file
    // dialog and no process.
    writeText(inProgram(DataInstall::TimestampFile), "2009/04/01\r\n");
    int asked = 0;
    setInstallerChooser([&](const QString &) {
        ++asked;
        return QString();
    });
    RecordingProcessRunner runner;
    ScriptedMsgBox boxes;
    EndProgramRecorder ends;
    ContinueDataInstall();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_FALSE(ends.ended());
}

TEST_F(DataInstallTest, InstallerInTheDefaultFolderIsHandedOverAtOnce)
{
    // With the installer in the default folder, the file dialog is never opened.
    deliverScript(DataInstall::MoveExecScript);
    const QString installer = InstallRoot + QStringLiteral("/dat/install_files.sh");
    writeText(installer, "#!/bin/sh\n");
    int asked = 0;
    setInstallerChooser([&](const QString &) {
        ++asked;
        return QString();
    });

    RecordingProcessRunner runner;
    ScriptedMsgBox boxes{vbOK};
    EndProgramRecorder ends;
    EXPECT_THROW(ContinueDataInstall(), ProgramEnded);

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, kContinueText);
    EXPECT_EQ(boxes.last().buttons, vbOKOnly);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("注意"));
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_TRUE(runner.calls[0].detached);
    EXPECT_EQ(runner.calls[0].program, kSh);
    // Four arguments are passed: the move script, the chosen installer, the program folder and
    // today's date.
    ASSERT_EQ(runner.calls[0].arguments.size(), 4);
    EXPECT_EQ(runner.calls[0].arguments[0], inProgram(DataInstall::MoveExecScript));
    EXPECT_EQ(runner.calls[0].arguments[1], installer);
    EXPECT_EQ(runner.calls[0].arguments[2], program.path());
    EXPECT_TRUE(isToday(runner.calls[0].arguments[3], today));
    EXPECT_EQ(ends.count(), 1);
}

TEST_F(DataInstallTest, InstallerDialogLoopsUntilTheRightFileOrCancel)
{
    deliverScript(DataInstall::MoveExecScript);
    const QString right = program.file(QStringLiteral("cd rom/dat/install_files.sh"));

    // The first box, the resume notice, is answered by the OK given when boxes is built; after it,
    // each round asks with the locate box and, on OK, opens the dialog once.
    const struct {
        const char *name;
        std::vector<int> answers;    // after the first notice: one per round
        std::vector<QString> chosen; // the dialog's answer per round ("" = cancelled)
        bool handedOver;
    } cases[] = {
        {"cancel at once", {vbCancel}, {}, false},
        {"dialog cancelled, then cancel", {vbOK, vbCancel}, {QString()}, false},
        {"wrong names, then cancel",
         {vbOK, vbOK, vbOK, vbCancel},
         {program.file(QStringLiteral("cd rom/dat/INSTALL_FILES.SH")),
          program.file(QStringLiteral("cd rom/dat/install_files.exe")),
          program.file(QStringLiteral("cd rom/dat/install_files.sh.bak"))},
         false},
        {"cancelled, wrong, then right",
         {vbOK, vbOK, vbOK},
         {QString(), program.file(QStringLiteral("cd rom/dat/setup.sh")), right},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        size_t round = 0;
        QStringList filters;
        // Records each filter and returns the next chosen path, or an empty string, which stands
        // for a cancelled dialog, once the list runs out.
        setInstallerChooser([&](const QString &filter) {
            filters << filter;
            return round < c.chosen.size() ? c.chosen[round++] : QString();
        });
        RecordingProcessRunner runner;
        ScriptedMsgBox boxes{vbOK};
        for (int a : c.answers)
            boxes.answer(a);
        EndProgramRecorder ends;
        // Whether the installer was handed over or the learner cancelled, the program ends.
        EXPECT_THROW(ContinueDataInstall(), ProgramEnded);

        EXPECT_EQ(ends.count(), 1);
        // No scripted answer is left over, so the loop ran exactly as many rounds as the case
        // lists.
        EXPECT_EQ(boxes.pending(), 0);
        ASSERT_EQ(boxes.count(), int(c.answers.size()) + 1);
        for (int i = 1; i < boxes.count(); ++i) {
            EXPECT_EQ(boxes.shown()[size_t(i)].text, locateText());
            EXPECT_EQ(boxes.shown()[size_t(i)].buttons, vbOKCancel);
            EXPECT_EQ(boxes.shown()[size_t(i)].caption, QStringLiteral("引き続き問題ファイルをインストールします。"));
        }
        // The dialog opens once for each OK on the locate box, which is the size of the chosen
        // list in every case.
        EXPECT_EQ(filters.size(), int(c.chosen.size()));
        for (const QString &f : filters)
            EXPECT_EQ(f, QStringLiteral("インストールファイル (install_files.sh)"));
        if (c.handedOver) {
            ASSERT_EQ(runner.calls.size(), 1u);
            EXPECT_EQ(runner.calls[0].arguments.value(1), right);
        } else {
            EXPECT_TRUE(runner.calls.empty());
        }
    }
}

TEST_F(DataInstallTest, MissingInstallScriptIsReportedBeforeTheEnd)
{
    // The installer is found in the default folder, but no move script was delivered: the failure
    // is reported in a second box, nothing is started and the program still ends.
    writeText(InstallRoot + QStringLiteral("/dat/install_files.sh"), "#!/bin/sh\n");
    RecordingProcessRunner runner;
    ScriptedMsgBox boxes{vbOK, vbOK};
    EndProgramRecorder ends;
    EXPECT_THROW(ContinueDataInstall(), ProgramEnded);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("次のファイルを起動できませんでした。\r\n") +
                                             inProgram(DataInstall::MoveExecScript)));
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_EQ(ends.count(), 1);
}

// ---- the demo program folder --------------------------------------------------------

TEST(DemoProgramFolder, StartsWithoutInstallationOrUpdatePrompt)
{
    const QString app = QStringLiteral(TESSERIN_APP_DIR);
    // TESSERIN_APP_DIR is fixed when the tests are built; without its "_qiv" entry the demo folder
    // is taken as not built and the test is skipped.
    if (!QFileInfo::exists(app + QStringLiteral("/_qiv")))
        GTEST_SKIP() << "the demo program folder has not been built";
    const QDateTime installed = readTimestamp(app + QStringLiteral("/install_timestamp.txt"));
    const QDateTime web = readTimestamp(app + QStringLiteral("/install_timestamp_web.txt"));
    EXPECT_TRUE(installed.isValid());
    EXPECT_TRUE(web.isValid());
    // The demo's web date is not later than its installed date, so starting the demo never offers
    // an update.
    EXPECT_FALSE(updateIsNewer(installed, web));
}

} // namespace
