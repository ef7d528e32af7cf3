// TesserinOp's start: the program folder check, the edition Tesserin last
// opened, its ini and its question database opened beside a running Tesserin.
#include "optionpack/OpMain.h"
#include "optionpack/frmOpMENU.h"
#include "platform/AppTitle.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "series/DatabaseInUse.h"
#include "series/QuestionSets.h"
#include "support/LockWaits.h"
#include "test_opmain_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <thread>

using namespace tesserinop;

using opfixture::Installation;

namespace {

// Runs Main as the program would, recording the end instead of leaving.
bool runMain()
{
    // A ProgramEnded thrown out of Main becomes false here. True means Main returned with the
    // program still running, so a test can tell a refused start from a normal one without the test
    // binary exiting.
    try {
        Main();
        return true;
    } catch (const ProgramEnded &) {
        return false;
    }
}

// Truncate makes shorter content, even an empty array, replace the whole old file. A failed open
// stops only this helper, because a gtest fatal assertion returns from the void function it is in,
// not from the test.
void writeText(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The edition ini of the fixture edition with item 2 replaced.
QByteArray iniWithItem2(const QString &item2)
{
    // Builds the default edition's ini (title, 5 choices, database name) and replaces the text
    // from ChoiceCount up to the next CRLF. For example, item 2 becomes ChoiceCount =2.5 while the
    // line ending and every other item stay as generated; this relies on that line being present
    // and ended by CRLF.
    QString ini = QString::fromUtf8(fixtures::editionIni(opfixture::kQivTitle, 5, QStringLiteral("\\qiv.db")));
    const int start = ini.indexOf(QStringLiteral("ChoiceCount"));
    const int end = ini.indexOf(QStringLiteral("\r\n"), start);
    ini.replace(start, end - start, item2);
    return ini.toUtf8();
}

} // namespace

TEST(OpMain, OpensTheEditionTesserinLastOpenedAndShowsTheOptionMenu)
{
    // Default installation: code qiv, 5 choices, the main program file present and NowRunning
    // naming the edition title.
    Installation install;
    EndProgramRecorder ends;
    ScriptedMsgBox boxes;
    ASSERT_TRUE(runMain());
    // Not a single box: a warning shown during an otherwise successful start would fail this
    // check.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(RegAppName, QStringLiteral("Velbrio！シリーズ"));
    EXPECT_EQ(AppTitle(), QStringLiteral("オプションパック"));
    EXPECT_EQ(optionPackAppName(), QStringLiteral("Velbrio！シリーズ_オプションパック"));
    EXPECT_EQ(EditionCode, QStringLiteral("qiv"));
    // The edition folder is reached from the program folder by going up one level to the
    // underscore-prefixed code folder, in the same backslash form the ini uses for the database
    // name.
    EXPECT_EQ(DataPath, install.opFolder() + QStringLiteral("\\..\\_qiv"));
    EXPECT_EQ(ChoiceCount, 5);
    EXPECT_EQ(DbFileName, QStringLiteral("\\qiv.db"));
    ASSERT_TRUE(cnQuestions && rsTakuitu && rsKijutu && rsTarget);
    // The default fixture questions split into 5 multiple-choice and 2 written records.
    EXPECT_EQ(rsTakuitu->RecordCount(), 5);
    EXPECT_EQ(rsKijutu->RecordCount(), 2);
    // The set in use starts as a multiple-choice set of its own.
    EXPECT_NE(rsTarget, rsTakuitu);
    EXPECT_EQ(rsTarget->RecordCount(), 5);
    // loaded gives null when the form was never loaded, hence the assert before the visibility
    // check.
    frmOpMENU *menu = Forms::loaded<frmOpMENU>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(ends.ended());
}

TEST(OpMain, AGrandelTitleReadsTheIniNamedAfterItsCode)
{
    // An edition whose code qiv_p is not spelled out in its title. Its ini is read from the folder
    // named after the code, giving 4 choices and a database file named after the code.
    Installation install(fixtures::smallQuestionSet(), 4, QStringLiteral("qiv_p"),
                         QStringLiteral("Qivora過去問題集Grandel"));
    EndProgramRecorder ends;
    ScriptedMsgBox boxes;
    ASSERT_TRUE(runMain());
    EXPECT_EQ(EditionCode, QStringLiteral("qiv_p"));
    EXPECT_TRUE(DataPath.endsWith(QStringLiteral("\\..\\_qiv_p")));
    EXPECT_EQ(ChoiceCount, 4);
    EXPECT_EQ(DbFileName, QStringLiteral("\\qiv_p.db"));
}

TEST(OpMain, WithoutTheMainProgramBesideItTheWarningNamesTheFolderAndTheProgramEnds)
{
    Installation install;
    // The expected warning quotes this setting followed by tesserinop/, so its text does not
    // depend on the temporary folder the installation uses.
    writeSetting(Key::AppPath, QStringLiteral("/home/learner/tesserin"));
    for (bool folderInItsPlace : {false, true}) {
        SCOPED_TRACE(folderInItsPlace ? "a folder named tesserin" : "no file");
        // Removing both a file and a folder of that name lets each pass start with nothing there;
        // whichever is absent makes its call fail quietly.
        QFile::remove(install.root() + QStringLiteral("/tesserin"));
        QDir(install.root()).rmdir(QStringLiteral("tesserin"));
        // The second pass shows that a folder bearing the main program's name does not pass the
        // check.
        if (folderInItsPlace)
            QDir(install.root()).mkdir(QStringLiteral("tesserin"));
        EndProgramRecorder ends;
        ScriptedMsgBox boxes{vbOK};
        EXPECT_FALSE(runMain());
        EXPECT_TRUE(ends.ended());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("セットアップするフォルダーが間違っています。\r\n"
                                                    "問題集をセットアップしたフォルダーにセットアップしてください。\r\n"
                                                    "初期状態では、「/home/learner/tesserin/tesserinop/」です。"));
        EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(boxes.last().buttons, vbOKOnly);
        EXPECT_FALSE(Forms::isLoaded<frmOpMENU>());
        // No connection is left after the refused start.
        EXPECT_FALSE(cnQuestions);
    }
}

TEST(OpMain, StartedAloneItSaysSoAndEnds)
{
    Installation install;
    for (bool valueMissing : {false, true}) {
        SCOPED_TRACE(valueMissing ? "no NowRunning at all" : "NowRunning at its default");
        if (valueMissing) {
            // Deleting the settings file and resetting the store leaves NowRunning absent. The
            // fixture password is applied again after the reset so that only that value is
            // missing.
            QFile::remove(settingsFilePath());
            resetSettingsStore();
            fixtures::useFixturePassword();
        } else {
            // NowRunning at its default value must give the same refusal as a missing one.
            writeSetting(Key::NowRunning, QStringLiteral("起動していません"));
        }
        EndProgramRecorder ends;
        ScriptedMsgBox boxes{vbOK};
        EXPECT_FALSE(runMain());
        EXPECT_TRUE(ends.ended());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("オプションパックは単独で起動することはできません。"));
        EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
        EXPECT_FALSE(Forms::isLoaded<frmOpMENU>());
    }
}

TEST(OpMain, AnUnknownTitleFindsNoIniAndTheMessageNamesTheFile)
{
    Installation install;
    // A title that matches no edition: Main finds no ini, sets neither EditionCode nor DataPath,
    // and its one message ends with the name of the ini it tried.
    writeSetting(Key::NowRunning, QStringLiteral("Xenora過去問題集"));
    EndProgramRecorder ends;
    ScriptedMsgBox boxes{vbOK};
    EXPECT_FALSE(runMain());
    EXPECT_TRUE(ends.ended());
    EXPECT_TRUE(EditionCode.isEmpty());
    EXPECT_TRUE(DataPath.isEmpty());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("問題集の設定ファイルを読み込めません。")));
    EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral(".ini")));
    EXPECT_FALSE(Forms::isLoaded<frmOpMENU>());
}

TEST(OpMain, StatementCountFromIniItem2RoundedHalfToEven)
{
    struct Case {
        const char *item2;
        int choiceCount; // 0: refused with a message naming the ini
    };
    // Accepted counts run from 1 to 5. A fraction rounds half to even, so 2.5 gives 2 and 3.5
    // gives 4; empty, 0, 6 and non-numeric text are refused.
    const Case cases[] = {
        {"ChoiceCount =5", 5}, {"ChoiceCount =2.5", 2}, {"ChoiceCount =3.5", 4}, {"ChoiceCount =1", 1},
        {"ChoiceCount =", 0},  {"ChoiceCount =6", 0},   {"ChoiceCount =0", 0},   {"ChoiceCount =abc", 0},
    };
    Installation install;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item2);
        // Each accepted case loads the menu and fills the globals, so both are cleared before the
        // next run instead of being carried into it.
        Forms::clear();
        resetOpGlobals();
        // The edition ini under the installation root is rewritten in place for each case.
        writeText(install.root() + QStringLiteral("/_qiv/qiv.ini"), iniWithItem2(QString::fromUtf8(c.item2)));
        EndProgramRecorder ends;
        ScriptedMsgBox boxes{vbOK};
        const bool started = runMain();
        EXPECT_EQ(started, c.choiceCount > 0);
        if (c.choiceCount > 0) {
            EXPECT_EQ(ChoiceCount, c.choiceCount);
            EXPECT_EQ(boxes.count(), 0);
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("qiv.ini")));
            EXPECT_FALSE(Forms::isLoaded<frmOpMENU>());
        }
    }
}

TEST(OpMain, ADatabaseThatWillNotOpenGivesAMessageAndTheEnd)
{
    Installation install;
    // Both text that is no database and an empty file must be refused with a message naming the
    // database file.
    for (const char *content : {"this is not a database", ""}) {
        SCOPED_TRACE(content);
        writeText(install.dbFile(), QByteArray(content));
        EndProgramRecorder ends;
        ScriptedMsgBox boxes{vbOK};
        EXPECT_FALSE(runMain());
        EXPECT_TRUE(ends.ended());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("問題集のデータベースを開けません。")));
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("qiv.db")));
        EXPECT_FALSE(Forms::isLoaded<frmOpMENU>());
        // Clears whatever globals the failed start set before the next content is tried.
        resetOpGlobals();
    }
}

TEST(OpMain, TesserinKeepsRecordingWhileTheOptionPackHasTheEditionOpen)
{
    Installation install;
    // Tesserin has the edition open, as its study menu does.
    QuestionSets tesserin = openQuestionSets(install.dbFile(), fixtures::password());
    EndProgramRecorder ends;
    ScriptedMsgBox boxes;
    ASSERT_TRUE(runMain());
    // Showing the menu brings the option pack to the state a user reaches, with its recordsets
    // loaded, before the other side writes.
    Forms::show<frmOpMENU>();

    // A self-evaluation recorded in Tesserin: neither side blocks or fails.
    ASSERT_TRUE(tesserin.takuitu->Find(QStringLiteral("ID = 1")));
    // Writes go through both a recordset Update and a plain SQL UPDATE, so neither path may be
    // blocked by the option pack having the database open.
    EXPECT_NO_THROW(tesserin.takuitu->Update(QStringLiteral("T1_Hantei"), QStringLiteral("◎")));
    EXPECT_NO_THROW(tesserin.connection->exec(QStringLiteral("UPDATE Main SET K_Hantei = '×' WHERE ID = 101")));

    // The option pack goes on reading its own snapshots, unchanged.
    ASSERT_TRUE(rsTakuitu->Find(QStringLiteral("ID = 1")));
    // The option pack's recordset was loaded before the write and still holds no value for this
    // field. setFilter then works on that loaded data without error.
    EXPECT_FALSE(rsTakuitu->value(QStringLiteral("T1_Hantei")).isValid());
    EXPECT_NO_THROW(form<frmOpMENU>().setFilter());

    // A restarted option pack sees the marks.
    Forms::clear();
    resetOpGlobals();
    ASSERT_TRUE(runMain());
    ASSERT_TRUE(rsTakuitu->Find(QStringLiteral("ID = 1")));
    EXPECT_EQ(rsTakuitu->text(QStringLiteral("T1_Hantei")), QStringLiteral("◎"));
    ASSERT_TRUE(rsKijutu->Find(QStringLiteral("ID = 101")));
    EXPECT_EQ(rsKijutu->text(QStringLiteral("K_Hantei")), QStringLiteral("×"));
    // And Tesserin still writes after the option pack's second start.
    EXPECT_NO_THROW(tesserin.takuitu->Update(QStringLiteral("T2_Hantei"), QStringLiteral("△")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(OpMain, TheOptionPackClaimsTheEditionSoNoMigrationReplacesItWhileOpen)
{
    Installation install;
    EndProgramRecorder ends;
    ScriptedMsgBox boxes;
    ASSERT_TRUE(runMain());
    // A fresh claim on the file finds it InUse, so the started option pack keeps its claim until
    // the Installation releases it at teardown.
    EXPECT_EQ(MigrationClaim(install.dbFile()).state(), MigrationClaim::State::InUse);
}

TEST(OpMain, AStartDuringAMigrationWaitsAndOpensTheDatabasePutInPlace)
{
    Installation install;
    const QString db = install.dbFile();
    QTemporaryDir elsewhere;
    const QString migrated = elsewhere.filePath(QStringLiteral("migrated"));
    // The migrated database holds one question more than the default set, so the count of 6 below
    // shows which file was opened.
    std::vector<QuestionRecord> questions = fixtures::smallQuestionSet();
    questions.push_back(opfixture::question(9, 0, 2010, 1, QStringLiteral("民法"), 9));
    fixtures::writeQuestionDb(migrated, questions);

    // A migration holds the database, and puts its file in place once the
    // option pack waits for it.
    auto migration = std::make_unique<MigrationClaim>(db);
    ASSERT_EQ(migration->state(), MigrationClaim::State::Taken);
    std::thread migrating([&] {
        // The rename runs only once Main is waiting for the lock. The claim is released whether or
        // not the wait succeeded.
        if (waitForLockWaiter(db))
            std::rename(QFile::encodeName(migrated).constData(), QFile::encodeName(db).constData());
        migration.reset();
    });
    EndProgramRecorder ends;
    ScriptedMsgBox boxes;
    const bool started = runMain();
    // Joined before any assertion, so the thread has finished and dropped its claim whatever
    // happened.
    migrating.join();
    ASSERT_TRUE(started);
    // The migrated path is gone only if the rename ran, and it ran while Main was waiting.
    EXPECT_FALSE(QFileInfo::exists(migrated)) << "the option pack did not wait for the migration";
    EXPECT_EQ(rsTakuitu->RecordCount(), 6);
    // The file it now uses is the one it claims: a later start must not
    // migrate under it.
    EXPECT_EQ(MigrationClaim(db).state(), MigrationClaim::State::InUse);
}
