#pragma once
// What the migration tests share: questions whose every field names where
// it came from, an edition folder with a learner's database and a
// delivery, the files' bytes, databases left in the middle of a write, a
// recorder of the steps a start takes, and the roads that use a delivered
// file.
#include "main/Globals.h"
#include "main/Migration.h"
#include "main/frmMain.h"
#include "main/frmVersionUp.h"
#include "main/frmWait.h"
#include "series/QuestionSets.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "support/EditionFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>

// The road a start took, by its name in failure messages.
inline void PrintTo(VersionUpRoad road, std::ostream *os)
{
    static const char *const names[] = {"NothingDelivered", "Placed",      "NotPlaced",     "AlreadyApplied",
                                        "Migrated",         "NotMigrated", "InUseElsewhere"};
    const auto i = size_t(road);
    *os << (i < sizeof names / sizeof *names ? names[i] : "VersionUpRoad(?)");
}

namespace migrationtest {

using namespace tesserin;

// One question whose every field names where it came from: tag "old" or
// "new", the field and the ID.
inline QuestionRecord question(qint64 id, const QString &tag)
{
    QuestionRecord q;
    q.ID = id;
    q.Main_Nendo = 2005;
    q.Nendo_Nendo = QStringLiteral("2005年度");
    q.Kamoku_Code = 1;
    q.Kamoku_mei = QStringLiteral("民法総則");
    q.Mondai_No = int(id % 50) + 1;
    q.Kitaku = QStringLiteral("択一式");
    q.T_Syutudai = QStringLiteral("%1 問題 %2").arg(tag).arg(id);
    for (int n = 0; n < 5; ++n) {
        q.T_Mondai[n] = QStringLiteral("%1 記述%2 %3").arg(tag).arg(n + 1).arg(id);
        q.T_Memo[n] = QStringLiteral("%1 T%2_Memo %3").arg(tag).arg(n + 1).arg(id);
        q.K_Memo[n] = QStringLiteral("%1 K%2_Memo %3").arg(tag).arg(n + 1).arg(id);
        q.T_Hantei[n] = QStringLiteral("%1 ◎△× %2 %3").arg(tag).arg(n + 1).arg(id);
    }
    q.K_Hantei = QStringLiteral("%1 K_Hantei %2").arg(tag).arg(id);
    return q;
}

inline std::vector<QuestionRecord> questions(const std::vector<qint64> &ids, const QString &tag)
{
    std::vector<QuestionRecord> out;
    for (qint64 id : ids)
        out.push_back(question(id, tag));
    return out;
}

using Fields = std::vector<QVariant>; // the sixteen carried fields, in carrying order

inline Fields fieldsOf(const QuestionRecord &q)
{
    auto v = [](const QString &s) { return s.isNull() ? QVariant() : QVariant(s); };
    Fields f;
    for (int n = 0; n < 5; ++n) {
        f.push_back(v(q.T_Memo[n]));
        f.push_back(v(q.K_Memo[n]));
        f.push_back(v(q.T_Hantei[n]));
    }
    f.push_back(v(q.K_Hantei));
    return f;
}

// Table Main of a database, by ID.
inline std::map<qint64, Fields> mainTable(const QString &file)
{
    auto c = Connection::open(file, fixtures::password());
    auto rs = Recordset::open(c, QStringLiteral("Main"));
    std::map<qint64, Fields> rows;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
        Fields f;
        for (const QString &name : carriedFieldNames())
            f.push_back(rs->value(name));
        rows[rs->value(QStringLiteral("ID")).toLongLong()] = f;
    }
    return rows;
}

inline QString stemOf(const QString &file, qint64 id)
{
    auto c = Connection::open(file, fixtures::password());
    auto rs = Recordset::open(c, QStringLiteral("SELECT T_Syutudai FROM Master WHERE ID = %1").arg(id));
    return rs->hasCurrent() ? rs->text(QStringLiteral("T_Syutudai")) : QString();
}

inline QByteArray bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &file, const QByteArray &data)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The files below a folder that this process still holds open: a record set
// or connection left behind by a migration keeps its database open.
inline QStringList openFilesIn(const QString &folder)
{
    const QString prefix = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    QStringList open;
    const QFileInfoList descriptors =
        QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fd : descriptors) {
        const QString target = fd.symLinkTarget();
        if (target.startsWith(prefix))
            open << target;
    }
    return open;
}

class MigrationTest : public fixtures::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(folder()));
        DataPath = program.path() + QStringLiteral("\\_qiv");
        DbFileName = QStringLiteral("\\qiv.db");
        EditionCode = QStringLiteral("qiv");
    }

public:
    QString folder() const { return program.file(QStringLiteral("_qiv")); }
    QString db() const { return folder() + QStringLiteral("/qiv.db"); }
    QString newDb() const { return folder() + QStringLiteral("/qivnew"); }
    QString bak() const { return folder() + QStringLiteral("/qivbak"); }
    QStringList entries() const
    {
        QStringList names = QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

protected:
    // The main window is usable again and no migration window is left.
    void expectWindowsBack()
    {
        EXPECT_FALSE(Forms::isLoaded<frmVersionUp>());
        if (frmMain *main = Forms::loaded<frmMain>()) {
            EXPECT_TRUE(main->isEnabled());
        }
        if (frmWait *wait = Forms::loaded<frmWait>()) {
            EXPECT_FALSE(wait->Visible());
        }
    }

    fixtures::ProgramFolder program;
};

// A kill of the program at a step of the file work.
struct Killed {};

class MigrationSafetyTest : public MigrationTest {
protected:
    void TearDown() override
    {
        setMigrationFileHook(nullptr);
        MigrationTest::TearDown();
    }

    // The learner's database (with an ID the delivery drops) and a delivery.
    void deliver()
    {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        fixtures::writeQuestionDb(db(), questions({0, 1, 2, 3, 7}, QStringLiteral("old")));
        QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner);
        fixtures::writeQuestionDb(newDb(), questions({0, 1, 2, 3, 42}, QStringLiteral("new")));
        oldBytes = bytes(db());
    }

    // The end state of a migration that went through, however often it ran.
    void expectMigrated()
    {
        EXPECT_EQ(bytes(bak()), oldBytes) << "the backup is the learner's old database";
        const auto rows = mainTable(db());
        for (qint64 id : {0, 1, 2, 3})
            EXPECT_EQ(rows.at(id), fieldsOf(question(id, QStringLiteral("old")))) << id;
        EXPECT_EQ(rows.at(42), fieldsOf(question(42, QStringLiteral("new"))));
        EXPECT_EQ(stemOf(db(), 1), QStringLiteral("new 問題 1"));
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("qiv.db"), QStringLiteral("qivbak")}));
    }

    QByteArray oldBytes;
};

// Every file of a folder with its bytes.
inline std::map<QString, QByteArray> folderBytes(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = bytes(folder + QLatin1Char('/') + name);
    return files;
}

// Runs statements on a database, in order.
inline void execIn(const QString &file, const QStringList &sql)
{
    auto c = Connection::open(file, fixtures::password());
    for (const QString &statement : sql)
        c->exec(statement);
}

// Puts a database in write-ahead-log mode: every later connection writes
// through a log beside it.
inline void useWriteAheadLog(const QString &file) { execIn(file, {QStringLiteral("PRAGMA journal_mode = WAL")}); }

// Leaves a write-ahead-log database as a writer killed before it closed
// leaves it: the write sql is in the log beside the file ("-wal", with the
// log's index "-shm") and not in the file itself.
inline void leaveWriteInLog(const QString &file, const QString &sql)
{
    useWriteAheadLog(file);
    const QStringList suffixes = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    QTemporaryDir caught;
    {
        auto c = Connection::open(file, fixtures::password());
        c->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        c->exec(sql);
        for (const QString &suffix : suffixes)
            ASSERT_TRUE(QFile::copy(file + suffix, caught.filePath(QStringLiteral("f") + suffix)));
    } // closing moves the write into the file and removes the log
    for (const QString &suffix : suffixes) {
        QFile::remove(file + suffix);
        ASSERT_TRUE(QFile::copy(caught.filePath(QStringLiteral("f") + suffix), file + suffix));
    }
    ASSERT_GT(QFileInfo(file + QStringLiteral("-wal")).size(), 0);
}

// A question database whose table Kamoku is only in its log: the file
// itself lacks it.
inline void leaveKamokuInLog(const QString &file)
{
    execIn(file, {QStringLiteral("CREATE TABLE KamokuSave AS SELECT * FROM Kamoku"),
                  QStringLiteral("DROP TABLE Kamoku"), QStringLiteral("VACUUM")});
    leaveWriteInLog(file, QStringLiteral("CREATE TABLE Kamoku AS SELECT * FROM KamokuSave"));
}

// A database caught in the middle of a write: the journal that would undo
// it lies beside the file.
inline void leaveHotJournal(const QString &file) { fixtures::leaveUnfinishedWrite(file, fixtures::password()); }

// Every call runVersionUp makes to its window and every file step it takes,
// as lines: "begins", the file steps, "carry", one "<visited>/<total>" per
// ID ("skipped" when the new table lacks it) and "carried". at runs at each
// line but "carried" (which must not throw) and may throw there.
class Recorder : public MigrationProgress {
public:
    explicit Recorder(std::function<void(const QString &)> at = {}) : m_at(std::move(at))
    {
        setMigrationFileHook([this](const QString &step) { note(step); });
    }
    ~Recorder() override { setMigrationFileHook(nullptr); }

    void migrationBegins() override { note(QStringLiteral("begins")); }
    void carryBegins() override { note(QStringLiteral("carry")); }
    void rowVisited(int visited, int total, bool carried) override
    {
        note(QStringLiteral("%1/%2%3").arg(visited).arg(total).arg(carried ? "" : " skipped"));
    }
    void carryEnds() override { lines << QStringLiteral("carried"); }

    QStringList lines;

private:
    void note(const QString &line)
    {
        lines << line;
        if (m_at)
            m_at(line);
    }
    std::function<void(const QString &)> m_at;
};

struct DeliveryRoad;

class MigrationSequenceTest : public MigrationSafetyTest {
protected:
    VersionUpOutcome run(Recorder &recorder)
    {
        return runVersionUp(migrationFiles(DataPath, DbFileName), fixtures::password(), recorder);
    }

    // Runs test once on each road that copies the delivered file, with the
    // learner's database and the delivery arranged for it.
    void forEachCopyingRoad(const std::function<void(const DeliveryRoad &)> &test);

    // The end state of a first installation, however often it ran.
    void expectPlaced(const QByteArray &delivered)
    {
        EXPECT_TRUE(bytes(db()) == delivered);
        EXPECT_TRUE(bytes(bak()) == delivered);
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("qiv.db"), QStringLiteral("qivbak")}));
    }
};

inline QStringList lines(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

inline std::string missingFields(const QString &file)
{
    auto c = Connection::open(file, fixtures::password());
    return missingQuestionFields(*c).join(QLatin1Char('\n')).toStdString();
}

// Puts source in the delivered file's place as an installer does: written
// beside it first, then renamed over it.
inline void renameOver(const QString &source, const QString &target)
{
    const QString incoming = target + QStringLiteral(".incoming");
    ASSERT_TRUE(QFile::copy(source, incoming));
    ASSERT_EQ(std::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(target).constData()), 0);
}

// The three roads that use a delivered file, as arranged on top of
// deliver(), with the road the run takes and where the delivered file has
// been read by the steps that follow.
struct DeliveryRoad {
    const char *name;
    std::function<void(MigrationSequenceTest &)> arrange;
    VersionUpRoad road;
    const char *readAt; // the step after which the delivered file has been read
};

inline const DeliveryRoad kDeliveryRoads[] = {
    {"first installation", [](MigrationSequenceTest &t) { QFile::remove(t.db()); }, VersionUpRoad::Placed, "copied"},
    {"migration", [](MigrationSequenceTest &) {}, VersionUpRoad::Migrated, "copied"},
    {"already applied",
     [](MigrationSequenceTest &t) {
         QFile::remove(t.db());
         QFile::copy(t.newDb(), t.db());
     },
     VersionUpRoad::AlreadyApplied, ""},
};

// Whether a road copies the delivered file (the already-applied road only
// reads it, to know it).
inline bool copiesDelivery(const DeliveryRoad &road) { return road.road != VersionUpRoad::AlreadyApplied; }
// The road a start takes on a copying road when it refuses the delivery.
inline VersionUpRoad refusedOn(const DeliveryRoad &road)
{
    return road.road == VersionUpRoad::Placed ? VersionUpRoad::NotPlaced : VersionUpRoad::NotMigrated;
}

inline void MigrationSequenceTest::forEachCopyingRoad(const std::function<void(const DeliveryRoad &)> &test)
{
    for (const DeliveryRoad &road : kDeliveryRoads) {
        if (!copiesDelivery(road))
            continue;
        SCOPED_TRACE(road.name);
        deliver();
        road.arrange(*this);
        test(road);
        if (HasFatalFailure())
            return;
    }
}

// Whether a folder holds exactly the files of before, byte for byte; when
// not, which files differ and how.
inline testing::AssertionResult sameFolder(const std::map<QString, QByteArray> &before, const QString &folder)
{
    const std::map<QString, QByteArray> now = folderBytes(folder);
    QStringList differences;
    for (const auto &[name, data] : before) {
        const auto it = now.find(name);
        if (it == now.end())
            differences << name + QStringLiteral(" is gone");
        else if (it->second != data)
            differences << QStringLiteral("%1 differs (%2 bytes before, %3 now)")
                               .arg(name)
                               .arg(data.size())
                               .arg(it->second.size());
    }
    for (const auto &[name, data] : now) {
        if (before.find(name) == before.end())
            differences << QStringLiteral("%1 is new (%2 bytes)").arg(name).arg(data.size());
    }
    if (differences.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences.join(QStringLiteral("; ")).toStdString();
}

} // namespace migrationtest
