// Files another program is using are never taken or replaced: a delivered
// database another program is still writing is refused before the copy, or
// kept when its writer began after the copy; the learner's database is
// never replaced while another window has it open; a program that starts
// during a migration opens the database the migration put in place.
#include "MigrationFixture.h"
#include "series/DatabaseInUse.h"
#include "support/ChildProgram.h"
#include "support/LockWaits.h"

#include <csignal>
#include <functional>
#include <memory>
#include <thread>
#include <optional>
#include <sys/wait.h>

using namespace tesserin;
using namespace migrationtest;

namespace {

// Another program on a database (tests/helpers/database_user.cpp), with the
// first line it says once it is at work.
class DatabaseUser {
public:
    DatabaseUser(const char *mode, const QString &file)
        : m_child(QStringLiteral(TESSERIN_DATABASE_USER), {QString::fromLatin1(mode), file})
    {
        EXPECT_EQ(m_child.startError(), QString());
        m_child.write(fixtures::password().toUtf8() + '\n');
    }
    // The next line it says; empty when it says none.
    QString said()
    {
        QByteArray line;
        if (!m_child.readLine(&line))
            ADD_FAILURE() << "database_user said nothing: " << m_child.errors().constData();
        return QString::fromUtf8(line);
    }
    void commit()
    {
        m_child.write("commit\n");
        EXPECT_EQ(said(), QStringLiteral("committed"));
    }
    // Closes the database and ends, as a program that is done with it.
    void close()
    {
        m_child.closeInput();
        const int status = m_child.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << m_child.errors().constData();
    }
    void kill()
    {
        m_child.kill(SIGKILL);
        m_child.wait();
    }

private:
    ChildProgram m_child;
};

// The rows of table Newer, which the writing program adds; -1 without it.
int newerRows(const QString &file)
{
    auto c = Connection::open(file, fixtures::password());
    Statement table(*c, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Newer'"));
    if (!table.step() || table.column(0).toInt() == 0)
        return -1;
    Statement rows(*c, QStringLiteral("SELECT count(*) FROM Newer"));
    return rows.step() ? rows.column(0).toInt() : -1;
}

const QStringList kCopySteps = {QStringLiteral("place"), QStringLiteral("work"), QStringLiteral("copied")};

bool copied(const Recorder &recorder)
{
    for (const QString &step : kCopySteps)
        if (recorder.lines.contains(step))
            return true;
    return false;
}

struct JournalMode {
    const char *name;
    bool wal;
};
const JournalMode kJournalModes[] = {{"rollback journal", false}, {"write-ahead log", true}};

class FilesInUseTest : public MigrationSequenceTest {
protected:
    // Runs test once on each road that copies the delivered file, in each
    // journal mode of the delivery, with the learner's database and the
    // delivery in place.
    void onEachCopyingRoad(const std::function<void(const DeliveryRoad &, const JournalMode &)> &test)
    {
        for (const DeliveryRoad &road : kDeliveryRoads) {
            if (!copiesDelivery(road))
                continue;
            for (const JournalMode &mode : kJournalModes) {
                SCOPED_TRACE(std::string(road.name) + ", " + mode.name);
                deliver();
                road.arrange(*this);
                if (mode.wal)
                    useWriteAheadLog(newDb());
                test(road, mode);
                if (HasFatalFailure())
                    return;
            }
        }
    }

    QString usedElsewhere() const
    {
        return QStringLiteral("届いたデータベースは、ほかのプログラムが使っています: ") + newDb();
    }
    // The learner's memo on question 1, written between two starts.
    void writeMemo() { execIn(db(), {QStringLiteral("UPDATE Main SET T1_Memo = 'learner' WHERE ID = 1")}); }
    QVariant memo() { return mainTable(db()).at(1)[0]; }
};

// Another program using the delivered file from before the start: a writer,
// which commits once refused, or a reader, which may begin to write at any
// moment. Either is told as using it, not called written.
struct OtherUse {
    const char *mode;
    const char *says;
    bool commits;
};
const OtherUse kOtherUses[] = {{"write", "writing", true}, {"read", "reading", false}};

TEST_F(FilesInUseTest, ADeliveryAnotherProgramUsesIsRefusedBeforeTheCopyAndAppliedOnceItIsDone)
{
    for (const OtherUse &use : kOtherUses) {
        SCOPED_TRACE(use.mode);
        onEachCopyingRoad([&](const DeliveryRoad &road, const JournalMode &) {
            DatabaseUser user(use.mode, newDb());
            ASSERT_EQ(user.said(), QString::fromLatin1(use.says));
            const auto before = folderBytes(folder());
            Recorder recorder;

            const VersionUpOutcome outcome = run(recorder);

            EXPECT_EQ(outcome.road, refusedOn(road));
            EXPECT_EQ(outcome.reason, usedElsewhere());
            EXPECT_FALSE(copied(recorder)) << recorder.lines.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(sameFolder(before, folder()));

            // Once the other program is done (a writer having committed),
            // the next start applies the delivery with what it wrote.
            if (use.commits)
                user.commit();
            user.close();
            Recorder next;
            EXPECT_EQ(run(next).road, road.road);
            EXPECT_EQ(newerRows(db()), use.commits ? 5 : -1);
            EXPECT_EQ(stemOf(db(), 42), QStringLiteral("new 問題 42"));
            EXPECT_EQ(entries(), lines("qiv.db qivbak"));
        });
        if (HasFatalFailure())
            return;
    }
}

TEST_F(FilesInUseTest, ADeliveryAWriterBeganAfterTheCopyIsKeptWithItsFilesUntilItIsWritten)
{
    onEachCopyingRoad([&](const DeliveryRoad &road, const JournalMode &mode) {
        const QByteArray delivered = bytes(newDb());
        std::optional<DatabaseUser> writer;
        Recorder recorder([&](const QString &line) {
            if (line != QLatin1String("check"))
                return;
            writer.emplace("write", newDb());
            ASSERT_EQ(writer->said(), QStringLiteral("writing"));
        });

        const VersionUpOutcome outcome = run(recorder);

        // The bytes read are placed; the file being written stays, with
        // what its writer keeps beside it.
        ASSERT_TRUE(writer);
        EXPECT_EQ(outcome.road, road.road);
        EXPECT_EQ(outcome.reason, QString());
        EXPECT_TRUE(outcome.newerDelivery);
        EXPECT_EQ(stemOf(db(), 42), QStringLiteral("new 問題 42"));
        EXPECT_EQ(newerRows(db()), -1);
        EXPECT_TRUE(bytes(newDb()) == delivered);
        const QStringList besideIt = mode.wal ? lines("qivnew-shm qivnew-wal") : lines("qivnew-journal");
        for (const QString &file : besideIt)
            EXPECT_TRUE(QFileInfo::exists(folder() + QLatin1Char('/') + file)) << file.toStdString();

        // While it is written, the next start refuses it as it stands.
        writeMemo();
        const auto before = folderBytes(folder());
        Recorder whileWritten;
        const VersionUpOutcome refused = run(whileWritten);
        EXPECT_EQ(refused.road, VersionUpRoad::NotMigrated);
        EXPECT_EQ(refused.reason, usedElsewhere());
        EXPECT_TRUE(sameFolder(before, folder()));

        // Written and closed, it is applied with the learner's memo.
        writer->commit();
        writer->close();
        Recorder next;
        EXPECT_EQ(run(next).road, VersionUpRoad::Migrated);
        EXPECT_EQ(newerRows(db()), 5);
        EXPECT_EQ(memo(), QVariant(QStringLiteral("learner")));
        EXPECT_EQ(entries(), lines("qiv.db qivbak"));
    });
}

TEST_F(FilesInUseTest, TheLearnersDatabaseOpenInAnotherWindowIsNeverReplaced)
{
    deliver();
    DatabaseUser window("use", db());
    ASSERT_EQ(window.said(), QStringLiteral("open old 問題 1"));
    const auto before = folderBytes(folder());
    {
        ScriptedMsgBox boxes{vbOK};
        EXPECT_EQ(frmVersionUp::versionup(), 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("新しい問題データが届いていますが、"
                                                                "問題データを開いているほかのウィンドウがあるため")))
            << boxes.last().text.toStdString();
        // The file is named on a line of its own, and the reason is not
        // said twice.
        EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral("\r\n\r\n開かれている問題データ:\r\n") + db()))
            << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().text.count(QStringLiteral("ほかのウィンドウ")), 2) << boxes.last().text.toStdString();
        // Nothing was converted, so no conversion window came up (it
        // would have brought the main window with it).
        EXPECT_FALSE(Forms::isLoaded<frmMain>());
    }
    EXPECT_TRUE(sameFolder(before, folder()));
    Forms::clear();

    // Its claim ends with it, however it ends; the next start migrates,
    // carrying what the learner wrote meanwhile.
    window.kill();
    writeMemo();
    ScriptedMsgBox boxes;
    EXPECT_EQ(frmVersionUp::versionup(), 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(memo(), QVariant(QStringLiteral("learner")));
    EXPECT_EQ(stemOf(db(), 42), QStringLiteral("new 問題 42"));
    EXPECT_EQ(entries(), lines("qiv.db qivbak"));
}

TEST_F(FilesInUseTest, TheStudyMenusSetsClaimTheDatabaseThisProgramHasOpen)
{
    // A window of this very program counts as well: a second description
    // of the file conflicts like another process.
    deliver();
    {
        const QuestionSets sets = openQuestionSets(db(), fixtures::password());
        Recorder recorder;
        const VersionUpOutcome outcome = run(recorder);
        EXPECT_EQ(outcome.road, VersionUpRoad::InUseElsewhere);
        EXPECT_EQ(recorder.lines, QStringList());
    }
    releaseDatabasesInUse();
    Recorder recorder;
    EXPECT_EQ(run(recorder).road, VersionUpRoad::Migrated);
}

TEST_F(FilesInUseTest, AProgramStartedDuringAMigrationOpensTheDatabaseItPutInPlace)
{
    deliver();
    std::optional<DatabaseUser> window;
    Recorder recorder([&](const QString &line) {
        if (line != QLatin1String("backup"))
            return;
        // Started while the migration holds the learner's database: it
        // waits for the migration to end.
        window.emplace("use", db());
        ASSERT_TRUE(waitForLockWaiter(db())) << "the program did not wait for the migration";
    });
    EXPECT_EQ(run(recorder).road, VersionUpRoad::Migrated);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->said(), QStringLiteral("open new 問題 1"));
    // Its claim is on the file it opened, not on the one the migration
    // replaced: a later start leaves that file alone while it is open.
    EXPECT_EQ(MigrationClaim(db()).state(), MigrationClaim::State::InUse);
    window->close();
    expectMigrated();
}

TEST_F(FilesInUseTest, AStartDuringAnotherProgramsMigrationWaitsForItAndLeavesItsWorkAlone)
{
    // Another program migrates: it holds the learner's database and has its
    // work copy beside it, which it renames over the database, deleting the
    // delivered file, once done.
    deliver();
    const QString work = folder() + QStringLiteral("/.qiv.db.migrating-OTHER1");
    ASSERT_TRUE(QFile::copy(newDb(), work));
    auto migration = std::make_unique<MigrationClaim>(db());
    ASSERT_EQ(migration->state(), MigrationClaim::State::Taken);
    // The other migration ends whether or not the start is seen waiting: a
    // start left waiting for it would hang the test.
    bool waiterSeen = false;
    bool workLeftAlone = false;
    std::thread other([&] {
        waiterSeen = waitForLockWaiter(db());
        workLeftAlone = QFileInfo::exists(work);
        std::rename(QFile::encodeName(work).constData(), QFile::encodeName(db()).constData());
        QFile::remove(newDb());
        migration.reset();
    });
    Recorder recorder;
    const VersionUpOutcome outcome = run(recorder);
    other.join();

    EXPECT_TRUE(waiterSeen) << "the start did not wait for the other migration";
    EXPECT_TRUE(workLeftAlone);
    EXPECT_EQ(outcome.road, VersionUpRoad::NothingDelivered);
    EXPECT_EQ(recorder.lines, QStringList());
    EXPECT_EQ(stemOf(db(), 42), QStringLiteral("new 問題 42"));
    EXPECT_EQ(entries(), lines("qiv.db"));
}

} // namespace
