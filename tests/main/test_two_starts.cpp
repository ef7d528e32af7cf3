// Two starts side by side on one edition folder: one at a time applies a
// delivery, on every road; a start that finds another at work waits for it,
// however that one ends, and then looks at the folder as the other left it.
// The other start is a program of its own (tests/helpers/delivery_start.cpp),
// held at a file step.
#include "MigrationFixture.h"
#include "support/ChildProgram.h"
#include "support/LockWaits.h"
#include "support/Waits.h"
#include "series/DatabaseInUse.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tesserin;
using namespace migrationtest;

namespace {

// A start in a program of its own, stopped at step until go() (an empty
// step: none), as the user uid when the tests run as root (empty: as they
// run).
class OtherStart {
public:
    OtherStart(const QString &step, const QString &uid = QString())
        : m_child(QFile::decodeName(TESSERIN_DELIVERY_START), {}), m_step(step)
    {
        EXPECT_EQ(m_child.startError(), QString());
        m_child.write(QStringList{DataPath, DbFileName, fixtures::password(), step, uid}
                          .join(QLatin1Char('\n'))
                          .append(QLatin1Char('\n'))
                          .toUtf8());
    }
    // Whether it stopped at its step.
    bool reachedStep()
    {
        QByteArray line;
        return m_child.readLine(&line) && line == "at " + m_step.toUtf8();
    }
    void go() { m_child.write("go\n"); }
    void kill()
    {
        m_child.kill(SIGKILL);
        m_child.wait();
    }
    // How it ended: the road it took, whether it left the delivered file,
    // and why.
    VersionUpOutcome outcome()
    {
        m_child.closeInput();
        const QStringList said = QString::fromUtf8(m_child.readAll()).split(QLatin1Char('\n'));
        const int status = m_child.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << m_child.errors().constData();
        VersionUpOutcome outcome;
        if (said.size() < 3) {
            ADD_FAILURE() << "the other start said: " << said.join(QLatin1Char('|')).toStdString();
            return outcome;
        }
        outcome.road = VersionUpRoad(said.at(0).toInt());
        outcome.deliveredLeft = said.at(1) == QLatin1String("1");
        outcome.reason = said.mid(2).join(QLatin1Char('\n'));
        return outcome;
    }

private:
    ChildProgram m_child;
    QString m_step;
};

// Whether another start could take the folder's turn now: a description of
// the folder of its own, asked without waiting.
bool turnFree(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

struct HeldAt {
    const DeliveryRoad &road;
    const char *step;
};

class TwoStartsTest : public MigrationSequenceTest {
protected:
    // Runs a start of this program beside other, which is held at its step:
    // this one must wait until other goes on. Returns its outcome, with
    // whether it was seen waiting for the folder.
    VersionUpOutcome startBeside(const std::function<void()> &letOtherGoOn, Recorder &recorder, bool *waited)
    {
        VersionUpOutcome outcome;
        std::thread start([&] { outcome = run(recorder); });
        *waited = waitForLockWaiter(folder(), fixtures::kPatienceMs);
        letOtherGoOn();
        start.join();
        return outcome;
    }
};

TEST_F(TwoStartsTest, AStartWaitsForAnotherApplyingADeliveryAndFindsItDone)
{
    // Held where the other start has its work files in the folder, before
    // and after the backup is made, and before the delivered file goes.
    const DeliveryRoad &first = kDeliveryRoads[0], &migration = kDeliveryRoads[1], &applied = kDeliveryRoads[2];
    const HeldAt cases[] = {{first, "check"},       {first, "backup"},    {first, "replace"},
                            {first, "remove"},      {migration, "check"}, {migration, "backup"},
                            {migration, "replace"}, {applied, "backup"},  {applied, "remove"}};
    for (const HeldAt &c : cases) {
        SCOPED_TRACE(std::string(c.road.name) + " held at " + c.step);
        deliver();
        c.road.arrange(*this);
        const QByteArray delivered = bytes(newDb());
        OtherStart other(QString::fromLatin1(c.step));
        ASSERT_TRUE(other.reachedStep());

        Recorder recorder;
        bool waited = false;
        const VersionUpOutcome outcome = startBeside([&] { other.go(); }, recorder, &waited);

        EXPECT_TRUE(waited) << "this start did not wait for the other";
        const VersionUpOutcome others = other.outcome();
        EXPECT_EQ(others.road, c.road.road) << others.reason.toStdString();
        EXPECT_EQ(outcome.road, VersionUpRoad::NothingDelivered) << outcome.reason.toStdString();
        EXPECT_EQ(recorder.lines, QStringList());
        if (c.road.road == VersionUpRoad::Migrated)
            expectMigrated();
        else
            expectPlaced(delivered);
    }
}

TEST_F(TwoStartsTest, AStartWaitsForAnotherThatIsKilledAndThenAppliesTheDeliveryItself)
{
    forEachCopyingRoad([&](const DeliveryRoad &road) {
        const QByteArray delivered = bytes(newDb());
        OtherStart other(QStringLiteral("check"));
        ASSERT_TRUE(other.reachedStep());

        // The other start's work copy is a leftover once it is killed.
        Recorder recorder;
        bool waited = false;
        const VersionUpOutcome outcome = startBeside([&] { other.kill(); }, recorder, &waited);

        EXPECT_TRUE(waited) << "this start did not wait for the other";
        EXPECT_EQ(outcome.road, road.road) << outcome.reason.toStdString();
        if (road.road == VersionUpRoad::Migrated)
            expectMigrated();
        else
            expectPlaced(delivered);
    });
}

TEST_F(TwoStartsTest, AStartGivesUpItsTurnBeforeItShowsABox)
{
    // Another window has the database open: the start says the delivery
    // waits, and no other start may be kept waiting while its box is up.
    deliver();
    const QuestionSets sets = openQuestionSets(db(), fixtures::password());
    QStringList boxes;
    bool freeAtEveryBox = true;
    const MsgBoxAnswerer previous = msgBoxAnswerer();
    setMsgBoxAnswerer([&](const QString &text, int, const QString &) {
        boxes << text;
        freeAtEveryBox = freeAtEveryBox && turnFree(folder());
        return vbOK;
    });
    EXPECT_EQ(frmVersionUp::versionup(), 1);
    setMsgBoxAnswerer(previous);
    releaseDatabasesInUse();

    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(freeAtEveryBox);
    EXPECT_TRUE(turnFree(folder()));
}

TEST_F(TwoStartsTest, ALearnersDatabaseTheyMayOnlyReadIsMigratedAndStaysReadOnly)
{
    // The learner's database is mode 444 and the start runs as that learner
    // (as a user of no special rights, where the tests run as root, since
    // root writes any file). Nothing of a migration writes the old file.
    deliver();
    writeBytes(bak(), "an earlier backup");
    const QString learner = ::geteuid() == 0 ? QStringLiteral("65534") : QString();
    if (!learner.isEmpty()) {
        ASSERT_EQ(::chmod(QFile::encodeName(program.path()).constData(), 0755), 0);
        for (const QString &file : {folder(), db(), newDb(), bak()})
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0) << file.toStdString();
    }
    ASSERT_EQ(::chmod(QFile::encodeName(db()).constData(), 0444), 0);

    OtherStart start(QString(), learner);
    const VersionUpOutcome outcome = start.outcome();

    EXPECT_EQ(outcome.road, VersionUpRoad::Migrated) << outcome.reason.toStdString();
    expectMigrated();
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(db()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

} // namespace
