// Carrying memos and mark histories into a newly delivered question database:
// which file is which, every ID of the old database visited whatever its
// gaps, all sixteen fields with Null kept, the progress shown meanwhile, and
// failures that keep the learner's database and the delivered one.
#include "MigrationFixture.h"
#include "support/ChildProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tesserin;
using namespace migrationtest;

namespace {

TEST(MigrationFiles, NewAndBackupBesideTheDatabase)
{
    const struct {
        const char *dbFileName, *db, *newDb, *bak;
    } cases[] = {
        {"\\zop.mdb", "D\\zop.mdb", "D\\zop.new", "D\\zop.bak"},
        // Three characters go whatever the extension: a two-letter one
        // takes its dot with it.
        {"\\qiv.db", "D\\qiv.db", "D\\qivnew", "D\\qivbak"},
        {"\\data.sqlite", "D\\data.sqlite", "D\\data.sqlnew", "D\\data.sqlbak"},
    };
    for (const auto &c : cases) {
        const MigrationFiles f = migrationFiles(QStringLiteral("D"), QString::fromUtf8(c.dbFileName));
        EXPECT_EQ(f.db, QString::fromUtf8(c.db));
        EXPECT_EQ(f.newDb, QString::fromUtf8(c.newDb));
        EXPECT_EQ(f.bak, QString::fromUtf8(c.bak));
    }
    EXPECT_EQ(carriedFieldNames().size(), 16);
    EXPECT_EQ(carriedFieldNames().first(), QStringLiteral("T1_Memo"));
    EXPECT_EQ(carriedFieldNames().at(1), QStringLiteral("K1_Memo"));
    EXPECT_EQ(carriedFieldNames().at(2), QStringLiteral("T1_Hantei"));
    EXPECT_EQ(carriedFieldNames().last(), QStringLiteral("K_Hantei"));
}

TEST(MigrationMessages, OnlyTheHiddenCopysOwnNameBecomesTheDeliveredFiles)
{
    const QString copy = QStringLiteral("/e/_qiv/.qiv.db.migrating-Ab12Cd");
    const QString delivered = QStringLiteral("/e/_qiv/qivnew");
    const struct {
        QString message, named;
    } cases[] = {
        {copy + QStringLiteral(": 壊れています"), delivered + QStringLiteral(": 壊れています")},
        {QStringLiteral("%1\n%1").arg(copy), QStringLiteral("%1\n%1").arg(delivered)},
        // Names built on the copy's are other files, which the delivered
        // file does not have.
        {copy + QStringLiteral("-journal が残っています"), copy + QStringLiteral("-journal が残っています")},
        {copy + QStringLiteral(" / ") + copy + QStringLiteral("-wal"),
         delivered + QStringLiteral(" / ") + copy + QStringLiteral("-wal")},
        {copy + QStringLiteral("7.tmp"), copy + QStringLiteral("7.tmp")},
        {QStringLiteral("読めません"), QStringLiteral("読めません")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nameDeliveredFile(c.message, copy, delivered).toStdString(), c.named.toStdString());
}

TEST(MigrationProgress, TextRunsOneAheadAndTheBarNeverFills)
{
    EXPECT_EQ(frmVersionUp::progressText(6, 120), QStringLiteral("コンバート進行中　・・・　 7 / 120"));
    EXPECT_EQ(frmVersionUp::progressText(1, 10), QStringLiteral("コンバート進行中　・・・　 2 / 10"));
    EXPECT_DOUBLE_EQ(frmVersionUp::progressValue(10, 10), 1000.0 / 12.0);
    EXPECT_LT(frmVersionUp::progressValue(10000, 10000), 100.0);
}

TEST_F(MigrationTest, NoNewFileChangesNothing)
{
    fixtures::writeQuestionDb(db(), questions({0, 1, 2}, QStringLiteral("old")));
    const QByteArray before = bytes(db());
    ScriptedMsgBox boxes; // any box would throw

    EXPECT_EQ(frmVersionUp::versionup(), 1);

    EXPECT_TRUE(Forms::loadedForms().isEmpty());
    EXPECT_EQ(bytes(db()), before);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("qiv.db")});
}

TEST_F(MigrationTest, NewFileWithoutOldBecomesTheDatabaseAndTheBackup)
{
    fixtures::writeQuestionDb(newDb(), questions({0, 1}, QStringLiteral("new")));
    const QByteArray delivered = bytes(newDb());
    ScriptedMsgBox boxes;

    EXPECT_EQ(frmVersionUp::versionup(), 1);

    EXPECT_TRUE(Forms::loadedForms().isEmpty());
    EXPECT_EQ(bytes(db()), delivered);
    EXPECT_EQ(bytes(bak()), delivered);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("qiv.db"), QStringLiteral("qivbak")}));
}

TEST_F(MigrationTest, EveryOldIdIsCarriedWhateverItsGaps)
{
    // Old: IDs with gaps, one far beyond the row count, one only here in
    // the middle (7) and one only here at the end (20000). New: an ID only
    // there (3, 42). Some old fields are Null where the delivered file has
    // text, one memo is the cleared-memo blank.
    std::vector<QuestionRecord> old = questions({0, 1, 2, 5, 7, 10000, 20000}, QStringLiteral("old"));
    old[1].T_Memo[0] = QStringLiteral(" ");
    old[1].T_Hantei[1] = QString();
    old[1].K_Hantei = QString();
    for (int n = 0; n < 5; ++n)
        old[3].K_Memo[n] = QString();
    fixtures::writeQuestionDb(db(), old);
    QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const std::vector<QuestionRecord> delivered = questions({0, 1, 2, 3, 5, 42, 10000}, QStringLiteral("new"));
    fixtures::writeQuestionDb(newDb(), delivered);
    const QByteArray oldBytes = bytes(db());
    ScriptedMsgBox boxes;

    EXPECT_EQ(frmVersionUp::versionup(), 1);
    EXPECT_EQ(boxes.count(), 0);

    const auto rows = mainTable(db());
    std::set<qint64> ids;
    for (const auto &r : rows)
        ids.insert(r.first);
    EXPECT_EQ(ids, (std::set<qint64>{0, 1, 2, 3, 5, 42, 10000}));
    for (const QuestionRecord &q : old) {
        if (rows.count(q.ID)) {
            EXPECT_EQ(rows.at(q.ID), fieldsOf(q)) << "ID " << q.ID;
        }
    }
    EXPECT_EQ(rows.at(3), fieldsOf(delivered[3]));
    EXPECT_EQ(rows.at(42), fieldsOf(delivered[5]));
    EXPECT_EQ(rows.at(1)[0], QVariant(QStringLiteral(" ")));
    EXPECT_FALSE(rows.at(1)[5].isValid());  // T2_Hantei Null, not ""
    EXPECT_FALSE(rows.at(1)[15].isValid()); // K_Hantei
    // The questions themselves are the delivered ones.
    EXPECT_EQ(stemOf(db(), 5), QStringLiteral("new 問題 5"));

    EXPECT_EQ(bytes(bak()), oldBytes);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("qiv.db"), QStringLiteral("qivbak")}));
    // The database in use keeps the permissions it had.
    const QFile::Permissions ownerGroupOther(0x7000 | 0x0070 | 0x0007);
    EXPECT_EQ(QFileInfo(db()).permissions() & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // So does the backup: a private database never gets a readable copy.
    EXPECT_EQ(QFileInfo(bak()).permissions() & ownerGroupOther,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    expectWindowsBack();
    EXPECT_EQ(openFilesIn(folder()).join(QLatin1Char('\n')).toStdString(), "");

    // The next start finds no new file and leaves everything alone.
    const QByteArray migrated = bytes(db());
    EXPECT_EQ(frmVersionUp::versionup(), 1);
    EXPECT_EQ(bytes(db()), migrated);
}

TEST_F(MigrationTest, ADatabaseNamedLikeTheNewFileIsLeftAlone)
{
    // A database file name ending in "new" (in any letter case) makes the
    // delivered file and the database in use one and the same file: there
    // is nothing to carry, and the database must not be deleted as the
    // delivered file once it has been "migrated" into itself.
    for (const char *name : {"\\qiv.new", "\\QIV.NEW"}) {
        SCOPED_TRACE(name);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        DbFileName = QString::fromUtf8(name);
        const QString file = folder() + QStringLiteral("/qiv.new");
        fixtures::writeQuestionDb(file, questions({0, 1, 2}, QStringLiteral("old")));
        const QByteArray before = bytes(file);
        ScriptedMsgBox boxes;

        EXPECT_EQ(frmVersionUp::versionup(), 1);

        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(bytes(file), before);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("qiv.new")});
        expectWindowsBack();
        Forms::clear();
    }
}

TEST_F(MigrationTest, EmptyOldTableStillSwapsTheFiles)
{
    fixtures::writeQuestionDb(db(), {});
    fixtures::writeQuestionDb(newDb(), questions({0, 1}, QStringLiteral("new")));
    const QByteArray oldBytes = bytes(db());
    ScriptedMsgBox boxes;

    EXPECT_EQ(frmVersionUp::versionup(), 1);

    EXPECT_EQ(bytes(bak()), oldBytes);
    EXPECT_EQ(mainTable(db()).at(1), fieldsOf(question(1, QStringLiteral("new"))));
    EXPECT_FALSE(QFileInfo::exists(newDb()));
    expectWindowsBack();
}

TEST_F(MigrationTest, WindowShowsStartThenProgressWhileTheMainWindowWaits)
{
    fixtures::writeQuestionDb(db(), questions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, QStringLiteral("old")));
    fixtures::writeQuestionDb(newDb(), questions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, QStringLiteral("new")));
    ScriptedMsgBox boxes;

    struct Sample {
        QString text;
        bool mainEnabled;
        bool waitVisible;
        double bar;
    };
    std::vector<Sample> samples;
    QTimer sampler;
    sampler.setInterval(0);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        frmVersionUp *w = Forms::loaded<frmVersionUp>();
        if (!w || !w->Visible())
            return;
        frmWait *wait = Forms::loaded<frmWait>();
        samples.push_back({w->txtMsg->toPlainText(), Forms::loaded<frmMain>()->isEnabled(), wait && wait->Visible(),
                           wait ? wait->ProgressBar1->value() : -1});
        if (samples.size() == 2) {
            frmMain *main = Forms::loaded<frmMain>();
            main->resize(640, 420);
            main->grab().save(fixtures::screenshotPath(QStringLiteral("frmVersionUp.png")));
        }
    });
    sampler.start();
    EXPECT_EQ(frmVersionUp::versionup(), 1);
    sampler.stop();

    ASSERT_GE(samples.size(), 2u);
    EXPECT_EQ(samples.front().text, QStringLiteral("コンバート開始\n"));
    QStringList allowed;
    for (int visited = 1; visited <= 10; ++visited)
        allowed << frmVersionUp::progressText(visited, 10);
    int last = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_FALSE(samples[i].mainEnabled) << i;
        EXPECT_TRUE(samples[i].waitVisible) << i;
        EXPECT_LT(samples[i].bar, 100.0);
        if (i == 0)
            continue;
        const int at = allowed.indexOf(samples[i].text);
        EXPECT_GE(at, last) << samples[i].text.toStdString();
        last = at;
    }
    // The events of the last ID show the progress set before it.
    EXPECT_NE(samples.back().text, samples.front().text);
    // The bar keeps its last value: the ten rows of twelve steps.
    ASSERT_TRUE(Forms::isLoaded<frmWait>());
    EXPECT_DOUBLE_EQ(Forms::loaded<frmWait>()->ProgressBar1->value(), 1000.0 / 12.0);
    expectWindowsBack();
}

TEST_F(MigrationTest, FailureKeepsTheLearnersDataAndTheNewFileAndSaysSo)
{
    struct Case {
        const char *name;
        std::function<void(MigrationTest &)> deliver; // writes the new file (and breaks something)
        QString reason = QString();                   // what the message must name, when anything
    };
    const Case cases[] = {
        {"new file is no database",
         [](MigrationTest &t) {
             writeBytes(t.newDb(), QByteArray("this is not a question database\n").repeated(200));
         }},
        {"new file without table Main",
         [](MigrationTest &t) {
             auto c = Connection::create(t.newDb(), fixtures::password());
             c->exec(QStringLiteral("CREATE TABLE Other (ID INTEGER)"));
         }},
        {"write fails half-way",
         [](MigrationTest &t) {
             fixtures::writeQuestionDb(t.newDb(), questions({0, 1, 2, 3, 4}, QStringLiteral("new")));
             auto c = Connection::open(t.newDb(), fixtures::password());
             c->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Main WHEN old.ID = 3 "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
         }},
        {"backup cannot be written",
         [](MigrationTest &t) {
             fixtures::writeQuestionDb(t.newDb(), questions({0, 1, 2, 3, 4}, QStringLiteral("new")));
             QDir().mkpath(t.bak());
         },
         QString::fromLocal8Bit(std::strerror(EISDIR))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        fixtures::writeQuestionDb(db(), questions({0, 1, 2, 3, 4}, QStringLiteral("old")));
        c.deliver(*this);
        const QByteArray oldBytes = bytes(db());
        const QByteArray newBytes = bytes(newDb());
        const QStringList before = entries();

        ScriptedMsgBox boxes{vbOK};
        EXPECT_EQ(frmVersionUp::versionup(), 1);

        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(
            boxes.last().text.startsWith(QStringLiteral("新しい問題データに学習履歴とメモを引き継げませんでした。\r\n"
                                                        "これまでの問題データをそのまま使います。")))
            << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(boxes.last().text.contains(c.reason)) << boxes.last().text.toStdString();
        }
        EXPECT_EQ(bytes(db()), oldBytes);
        EXPECT_EQ(bytes(newDb()), newBytes);
        // No work file or backup left behind.
        EXPECT_EQ(entries(), before);
        expectWindowsBack();
        EXPECT_EQ(openFilesIn(folder()).join(QLatin1Char('\n')).toStdString(), "");
        Forms::clear();
    }
}

// ---- a migration cut short, repeated, or handed damaged files ---------------------

TEST_F(MigrationSafetyTest, AStartAfterAKillAtAnyStepNeverOverwritesTheBackup)
{
    // The steps a migration takes, as it takes them.
    QStringList steps;
    deliver();
    setMigrationFileHook([&](const QString &step) { steps << step; });
    {
        ScriptedMsgBox boxes;
        frmVersionUp::versionup();
    }
    ASSERT_EQ(steps, (QStringList{QStringLiteral("work"), QStringLiteral("copied"), QStringLiteral("check"),
                                  QStringLiteral("backup"), QStringLiteral("replace"), QStringLiteral("remove")}));
    expectMigrated();
    Forms::clear();

    for (const QString &at : steps) {
        SCOPED_TRACE(at.toStdString());
        deliver();
        setMigrationFileHook([at](const QString &step) {
            if (step == at)
                throw Killed();
        });
        {
            ScriptedMsgBox boxes;
            EXPECT_THROW(frmVersionUp::versionup(), Killed);
        }
        Forms::clear();
        setMigrationFileHook(nullptr);
        // The next start, and one more.
        for (int start = 1; start <= 2; ++start) {
            ScriptedMsgBox boxes;
            EXPECT_EQ(frmVersionUp::versionup(), 1);
            EXPECT_EQ(boxes.count(), 0);
            Forms::clear();
            expectMigrated();
        }
    }
}

TEST_F(MigrationSafetyTest, ADeliveredFileThatCannotBeDeletedIsOnlyDeletedLater)
{
    deliver();
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    setMigrationFileHook([&](const QString &step) {
        if (step == QLatin1String("remove"))
            throw MigrationFileError(newDb() + QStringLiteral(" を削除できません: ") + denied);
    });
    QByteArray migrated;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        ScriptedMsgBox boxes{vbOK};
        EXPECT_EQ(frmVersionUp::versionup(), 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("届いたファイルを削除できませんでした")));
        EXPECT_TRUE(boxes.last().text.contains(denied));
        Forms::clear();
        EXPECT_EQ(bytes(bak()), oldBytes);
        if (start == 1)
            migrated = bytes(db());
        EXPECT_EQ(bytes(db()), migrated) << "applied once, never again";
        EXPECT_TRUE(QFileInfo::exists(newDb()));
    }
    setMigrationFileHook(nullptr);
    ScriptedMsgBox boxes;
    EXPECT_EQ(frmVersionUp::versionup(), 1);
    EXPECT_EQ(bytes(db()), migrated);
    expectMigrated();
}

// Damages the page in the middle of the first table named (not Main) of a
// database: the carrying never reads it.
void damageTable(const QString &file, const QString &table)
{
    qint64 page = 0;
    {
        auto c = Connection::open(file, fixtures::password());
        auto rs = Recordset::open(c, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table));
        ASSERT_TRUE(rs->hasCurrent());
        page = rs->value(0).toLongLong();
    }
    ASSERT_GT(page, 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * 4096 + 2000));
    f.write(QByteArray(64, '\x5a'));
}

TEST_F(MigrationSafetyTest, ADeliveredFileDamagedOutsideMainReplacesNothing)
{
    for (const char *table : {"Mondai", "Kamoku", "Sentaku"}) {
        for (const bool withDb : {true, false}) {
            SCOPED_TRACE(std::string(table) + (withDb ? " beside the database" : " without a database"));
            deliver();
            if (!withDb)
                QFile::remove(db());
            damageTable(newDb(), QString::fromUtf8(table));
            const QByteArray newBytes = bytes(newDb());
            const QStringList before = entries();

            ScriptedMsgBox boxes{vbOK};
            EXPECT_EQ(frmVersionUp::versionup(), 1);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.startsWith(
                withDb ? QStringLiteral("新しい問題データに学習履歴とメモを引き継げませんでした。")
                       : QStringLiteral("新しい問題データを使える状態にできませんでした。")))
                << boxes.last().text.toStdString();
            EXPECT_TRUE(boxes.last().text.contains(newDb()));
            EXPECT_EQ(bytes(newDb()), newBytes);
            if (withDb) {
                EXPECT_EQ(bytes(db()), oldBytes);
            }
            EXPECT_EQ(entries(), before);
            Forms::clear();
        }
    }
}

// Makes the index Mondai_Order, the order every question set is read in,
// lack every question whose Mondai_No is not 1. Each page stays sound: only
// a check that compares the index with its table finds the damage.
void dropIndexRows(const QString &file)
{
    auto c = Connection::open(file, fixtures::password());
    QString sql;
    {
        Statement index(*c, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Mondai_Order'"));
        ASSERT_TRUE(index.step());
        sql = index.column(0).toString();
    }
    c->exec(QStringLiteral("DROP INDEX Mondai_Order"));
    c->exec(sql + QStringLiteral(" WHERE Mondai_No = 1"));
    c->exec(QStringLiteral("PRAGMA writable_schema = ON"));
    c->execBound(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = 'Mondai_Order'"), {sql});
}

// Overwrites four bytes in the middle of the last page, which opening the
// file does not read.
void overwriteLastPage(const QString &file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GT(pages, 4);
    ASSERT_TRUE(f.seek((pages - 1) * 4096 + 2048));
    f.write("\x01\x02\x03\x04", 4);
}

// Damages every free page of a database written through a log: pages the
// next table written into it would be taken from.
void damageFreePagesOfALoggedFile(const QString &file)
{
    useWriteAheadLog(file);
    const qint64 used = QFileInfo(file).size() / 4096;
    execIn(file, {QStringLiteral("CREATE TABLE Big (b BLOB)"),
                  QStringLiteral("INSERT INTO Big VALUES (randomblob(60000))"), QStringLiteral("DROP TABLE Big")});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GT(pages, used + 10);
    for (qint64 page = used; page < pages; ++page) {
        ASSERT_TRUE(f.seek(page * 4096 + 100));
        f.write(QByteArray(200, '\x5a'));
    }
}

TEST_F(MigrationSafetyTest, ARefusedDeliveredFileIsLeftByteForByteOnBothRoads)
{
    const struct {
        const char *name;
        std::function<void(const QString &)> damage;
        QStringList named;       // what the message names besides the file
        bool unfinished = false; // refused before any copy is made
    } cases[] = {
        {"an index lacks rows", dropIndexRows, {QStringLiteral("Mondai_Order")}},
        {"four bytes overwritten in a page",
         overwriteLastPage,
         {QStringLiteral("データベースが壊れています"), QStringLiteral("データベースを読めません")}},
        // Written into before its check, it would fail as a write.
        {"free pages damaged in a file written through a log",
         damageFreePagesOfALoggedFile,
         {QStringLiteral("データベースが壊れています")}},
        {"the journal of an unfinished write beside it", leaveHotJournal, {QStringLiteral("qivnew-journal")}, true},
        {"its last write still in its log", leaveKamokuInLog, {QStringLiteral("qivnew-wal")}, true},
        // Sound databases that are no question database: an empty file
        // opens as an empty database.
        {"zero bytes",
         [](const QString &file) { writeBytes(file, QByteArray()); },
         {QStringLiteral("表 Master がありません")}},
        {"only an unrelated table",
         [](const QString &file) {
             QFile::remove(file);
             auto c = Connection::create(file, fixtures::password());
             c->exec(QStringLiteral("CREATE TABLE Other (ID INTEGER, T1_Memo TEXT)"));
             c->exec(QStringLiteral("INSERT INTO Other VALUES (1, 'x')"));
         },
         {QStringLiteral("表 Main がありません")}},
        {"only an unrelated table, written through a log",
         [](const QString &file) {
             QFile::remove(file);
             Connection::create(file, fixtures::password())->exec(QStringLiteral("CREATE TABLE Other (ID INTEGER)"));
             useWriteAheadLog(file);
         },
         {QStringLiteral("表 Main がありません")}},
        {"a learner's field missing",
         [](const QString &file) {
             execIn(file, {QStringLiteral("DROP VIEW Master"),
                           QStringLiteral("CREATE VIEW Master AS SELECT Mondai.* FROM Mondai")});
         },
         {QStringLiteral("Master に項目 T1_Memo がありません")}},
        {"the label tables missing",
         [](const QString &file) {
             execIn(file, {QStringLiteral("DROP TABLE Kamoku"), QStringLiteral("DROP TABLE Nendo"),
                           QStringLiteral("DROP TABLE Sentaku")});
         },
         {QStringLiteral("表 Kamoku がありません"), QStringLiteral("表 Nendo がありません"),
          QStringLiteral("表 Sentaku がありません")}},
        {"a label without its field",
         [](const QString &file) {
             execIn(file,
                    {QStringLiteral("DROP TABLE Kamoku"), QStringLiteral("CREATE TABLE Kamoku (kamoku_code INTEGER)")});
         },
         {QStringLiteral("Kamoku に項目 kamoku_mei がありません")}},
        // A view over a table that is gone: its fields cannot be read.
        {"the question view cannot be read",
         [](const QString &file) { execIn(file, {QStringLiteral("DROP TABLE Mondai")}); },
         {QStringLiteral("Master を読めません")}},
    };
    for (const auto &c : cases) {
        for (const bool withDb : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withDb ? " beside the database" : " without a database"));
            deliver();
            if (!withDb)
                QFile::remove(db());
            c.damage(newDb());
            const auto before = folderBytes(folder());
            QStringList steps;
            setMigrationFileHook([&](const QString &step) { steps << step; });

            ScriptedMsgBox boxes{vbOK};
            EXPECT_EQ(frmVersionUp::versionup(), 1);
            setMigrationFileHook(nullptr);

            // Refused as it stands, or at the check of its copy: nothing
            // was backed up or replaced.
            const QStringList checked = {withDb ? QStringLiteral("work") : QStringLiteral("place"),
                                         QStringLiteral("copied"), QStringLiteral("check")};
            EXPECT_EQ(steps, c.unfinished ? QStringList() : checked);
            EXPECT_EQ(boxes.count(), 1);
            const QString text = boxes.count() > 0 ? boxes.last().text : QString();
            EXPECT_TRUE(text.startsWith(withDb
                                            ? QStringLiteral("新しい問題データに学習履歴とメモを引き継げませんでした。")
                                            : QStringLiteral("新しい問題データを使える状態にできませんでした。")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(newDb())) << text.toStdString();
            for (const QString &named : c.named)
                EXPECT_TRUE(text.contains(named)) << text.toStdString();
            // A check only reads; the hidden copy it read is never named.
            EXPECT_FALSE(text.contains(QStringLiteral("書き込めません"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral(".migrating-"))) << text.toStdString();
            // The delivered file, its journal or log and the learner's
            // database as they were, and nothing made beside them.
            EXPECT_TRUE(sameFolder(before, folder()));
            expectWindowsBack();
            Forms::clear();
        }
    }
}

TEST_F(MigrationSafetyTest, AJournalLeftWithoutItsDatabaseIsNotReplayedIntoTheDeliveredFile)
{
    deliver();
    QFile::remove(db());
    // A journal of another database, caught in the middle of a transaction
    // that already wrote into its database.
    QTemporaryDir other;
    const QString x = other.filePath(QStringLiteral("x.db"));
    fixtures::writeQuestionDb(x, questions({0, 1, 2}, QStringLiteral("x")));
    {
        auto c = Connection::open(x, fixtures::password());
        c->exec(QStringLiteral("PRAGMA cache_size = 2"));
        c->exec(QStringLiteral("BEGIN"));
        c->exec(QStringLiteral("CREATE TABLE Big (b BLOB)"));
        for (int i = 0; i < 200; ++i)
            c->exec(QStringLiteral("INSERT INTO Big VALUES (randomblob(3000))"));
        c->exec(QStringLiteral("UPDATE Main SET T1_Memo = 'x'"));
        ASSERT_GT(QFileInfo(x + QStringLiteral("-journal")).size(), 4096);
        ASSERT_TRUE(QFile::copy(x + QStringLiteral("-journal"), db() + QStringLiteral("-journal")));
        c->exec(QStringLiteral("ROLLBACK"));
    }
    const QByteArray delivered = bytes(newDb());

    ScriptedMsgBox boxes;
    EXPECT_EQ(frmVersionUp::versionup(), 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(bytes(bak()), delivered);
    // The database opens and is the delivered one.
    EXPECT_EQ(stemOf(db(), 42), QStringLiteral("new 問題 42"));
    EXPECT_EQ(mainTable(db()).size(), 5u);
    EXPECT_EQ(bytes(db()), delivered);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("qiv.db"), QStringLiteral("qivbak")}));
}

TEST_F(MigrationSafetyTest, WorkFilesOfACutShortMigrationAreRemovedByTheNextStart)
{
    deliver();
    QFile::remove(newDb());
    const QStringList leftovers = {QStringLiteral(".qiv.db.migrating-Ab12Cd"),
                                   QStringLiteral(".qiv.db.migrating-Ab12Cd-journal"),
                                   QStringLiteral(".qivbak.migrating-zZ9yY8")};
    for (const QString &name : leftovers)
        writeBytes(folder() + QLatin1Char('/') + name, QByteArray(1 << 20, 'w'));
    writeBytes(folder() + QStringLiteral("/.hidden-by-the-learner"), "keep");

    ScriptedMsgBox boxes;
    EXPECT_EQ(frmVersionUp::versionup(), 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral(".hidden-by-the-learner"), QStringLiteral("qiv.db")}));
    EXPECT_EQ(bytes(db()), oldBytes);
}

// ---- the sequence without a window -----------------------------------------------

TEST_F(MigrationSequenceTest, EveryRoadEndsInItsOutcomeWithoutAWindow)
{
    const QString deleteDenied = QString::fromLocal8Bit(std::strerror(EACCES));
    auto denyRemoval = [deleteDenied](const QString &line) {
        if (line == QLatin1String("remove"))
            throw MigrationFileError(QStringLiteral("qivnew を削除できません: ") + deleteDenied);
    };
    // The learner's database holds IDs 0, 1, 2, 3, 7; the delivery 0, 1, 2, 3, 42.
    const struct {
        const char *name;
        std::function<void(MigrationSequenceTest &)> arrange;
        std::function<void(const QString &)> at;
        VersionUpRoad road;
        bool deliveredLeft;
        const char *lines; // blank-separated, "_" for the blank inside "5/5 skipped"
        const char *entries;
        QString reason = QString(); // a part of the reason, when there is one
    } cases[] = {
        {"nothing delivered",
         [](MigrationSequenceTest &t) { QFile::remove(t.newDb()); },
         {},
         VersionUpRoad::NothingDelivered,
         false,
         "",
         "qiv.db"},
        {"first installation",
         [](MigrationSequenceTest &t) { QFile::remove(t.db()); },
         {},
         VersionUpRoad::Placed,
         false,
         "place copied check backup replace remove",
         "qiv.db qivbak"},
        {"first installation, the delivered file stays", [](MigrationSequenceTest &t) { QFile::remove(t.db()); },
         denyRemoval, VersionUpRoad::Placed, true, "place copied check backup replace remove", "qiv.db qivbak qivnew",
         deleteDenied},
        {"first installation of a file that is no database",
         [](MigrationSequenceTest &t) {
             QFile::remove(t.db());
             writeBytes(t.newDb(), QByteArray("no database\n").repeated(400));
         },
         {},
         VersionUpRoad::NotPlaced,
         false,
         "place copied check",
         "qivnew",
         QStringLiteral("qivnew")},
        {"migration",
         [](MigrationSequenceTest &) {},
         {},
         VersionUpRoad::Migrated,
         false,
         "begins work copied check carry 1/5 2/5 3/5 4/5 5/5_skipped carried backup replace remove",
         "qiv.db qivbak"},
        {"migration, the delivered file stays", [](MigrationSequenceTest &) {}, denyRemoval, VersionUpRoad::Migrated,
         true, "begins work copied check carry 1/5 2/5 3/5 4/5 5/5_skipped carried backup replace remove",
         "qiv.db qivbak qivnew", deleteDenied},
        {"migration that fails half-way",
         [](MigrationSequenceTest &t) {
             auto c = Connection::open(t.newDb(), fixtures::password());
             c->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Main WHEN old.ID = 3 "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
         },
         {},
         VersionUpRoad::NotMigrated,
         false,
         "begins work copied check carry 1/5 2/5 3/5 carried",
         "qiv.db qivnew",
         QStringLiteral("disk full")},
        {"delivered file already in place",
         [](MigrationSequenceTest &t) {
             QFile::remove(t.db());
             QFile::copy(t.newDb(), t.db());
         },
         {},
         VersionUpRoad::AlreadyApplied,
         false,
         "backup remove",
         "qiv.db qivbak"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        deliver();
        c.arrange(*this);
        Recorder recorder(c.at);

        const VersionUpOutcome outcome = run(recorder);

        EXPECT_EQ(outcome.road, c.road);
        EXPECT_EQ(outcome.deliveredLeft, c.deliveredLeft);
        EXPECT_EQ(outcome.reason.isEmpty(), c.reason.isEmpty()) << outcome.reason.toStdString();
        EXPECT_TRUE(outcome.reason.contains(c.reason)) << outcome.reason.toStdString();
        EXPECT_EQ(recorder.lines.join(QLatin1Char(' ')).toStdString(),
                  QString::fromUtf8(c.lines).replace(QLatin1Char('_'), QLatin1Char(' ')).toStdString());
        EXPECT_EQ(entries(), lines(c.entries));
        EXPECT_TRUE(Forms::loadedForms().isEmpty());
        EXPECT_EQ(openFilesIn(folder()).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// Writes past a size fail in this process as they fail on a full file
// system, halfway through a copy, until the limit is lifted.
class FileSizeLimit {
public:
    FileSizeLimit() { ::getrlimit(RLIMIT_FSIZE, &m_saved); }
    ~FileSizeLimit() { lift(); }
    void impose(rlim_t bytes)
    {
        // The signal would end the process; the write reports EFBIG instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        m_imposed = true;
    }
    void lift()
    {
        if (!m_imposed)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
        m_imposed = false;
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_imposed = false;
};

TEST_F(MigrationSequenceTest, AFirstInstallationThatFailsAtAnyStepLeavesNoDatabase)
{
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const struct {
        const char *name;
        const char *at;  // the step where it fails
        bool outOfSpace; // a real write that does not fit, instead of a failing step
        const char *lines;
        QString reason;
    } cases[] = {
        {"its copy fails", "place", false, "place", full},
        {"its copy does not fit", "place", true, "place", tooLarge},
        {"the check fails", "check", false, "place copied check", full},
        {"the backup fails", "backup", false, "place copied check backup", full},
        {"the backup does not fit", "backup", true, "place copied check backup", tooLarge},
        {"the copy cannot take the database's name", "replace", false, "place copied check backup replace", full},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        deliver();
        QFile::remove(db());
        const auto before = folderBytes(folder());
        const QByteArray delivered = bytes(newDb());
        FileSizeLimit limit;
        {
            Recorder recorder([&](const QString &line) {
                if (line != QLatin1String(c.at))
                    return;
                if (c.outOfSpace)
                    limit.impose(1024);
                else
                    throw MigrationFileError(newDb() + QStringLiteral(": ") + full);
            });
            const VersionUpOutcome outcome = run(recorder);
            limit.lift();

            EXPECT_EQ(outcome.road, VersionUpRoad::NotPlaced);
            EXPECT_FALSE(outcome.deliveredLeft);
            EXPECT_TRUE(outcome.reason.contains(c.reason)) << outcome.reason.toStdString();
            EXPECT_EQ(recorder.lines.join(QLatin1Char(' ')), QString::fromUtf8(c.lines));
        }
        // No database, no backup, no copy: the folder as it was.
        EXPECT_TRUE(sameFolder(before, folder()));
        EXPECT_EQ(entries(), QStringList{QStringLiteral("qivnew")});

        // The next start tries again with the delivered file.
        Recorder next;
        EXPECT_EQ(run(next).road, VersionUpRoad::Placed);
        expectPlaced(delivered);
    }
}

TEST_F(MigrationSequenceTest, AFirstInstallationWhoseDatabaseNameIsTakenRemovesItsBackup)
{
    // The rename into the database's name fails for real after the backup
    // has taken its own name: the backup goes again.
    deliver();
    QFile::remove(db());
    ASSERT_TRUE(QDir().mkpath(db()));
    const QByteArray delivered = bytes(newDb());
    Recorder recorder;

    const VersionUpOutcome outcome = run(recorder);

    EXPECT_EQ(outcome.road, VersionUpRoad::NotPlaced);
    EXPECT_TRUE(outcome.reason.contains(QString::fromLocal8Bit(std::strerror(EISDIR)))) << outcome.reason.toStdString();
    EXPECT_EQ(recorder.lines.join(QLatin1Char(' ')), QStringLiteral("place copied check backup replace"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("qiv.db"), QStringLiteral("qivnew")}));
    EXPECT_TRUE(QFileInfo(db()).isDir());
    EXPECT_TRUE(bytes(newDb()) == delivered);
}

TEST_F(MigrationSequenceTest, AKillAnywhereOnEitherRoadIsFinishedByTheNextRun)
{
    const struct {
        const char *name;
        bool withDb;
    } roads[] = {{"first installation", false}, {"migration", true}};
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        deliver();
        if (!road.withDb)
            QFile::remove(db());
        QStringList taken;
        {
            Recorder recorder;
            run(recorder);
            taken = recorder.lines;
        }
        taken.removeAll(QStringLiteral("carried")); // the end of the carrying never throws

        for (const QString &at : taken) {
            SCOPED_TRACE(at.toStdString());
            deliver();
            if (!road.withDb)
                QFile::remove(db());
            const QByteArray delivered = bytes(newDb());
            {
                Recorder killed([at](const QString &line) {
                    if (line == at)
                        throw Killed();
                });
                EXPECT_THROW(run(killed), Killed);
                // Killed while the rows were carried: the carrying still
                // ends, so a window can give back what it took.
                if (at.contains(QLatin1Char('/'))) {
                    EXPECT_EQ(killed.lines.last().toStdString(), "carried");
                }
            }
            Recorder next;
            const VersionUpOutcome outcome = run(next);
            EXPECT_FALSE(outcome.deliveredLeft);
            EXPECT_EQ(outcome.reason, QString());
            if (road.withDb) {
                EXPECT_TRUE(outcome.road == VersionUpRoad::Migrated || outcome.road == VersionUpRoad::AlreadyApplied);
                expectMigrated();
            } else {
                EXPECT_TRUE(outcome.road == VersionUpRoad::Placed || outcome.road == VersionUpRoad::AlreadyApplied);
                expectPlaced(delivered);
            }
            EXPECT_TRUE(Forms::loadedForms().isEmpty());
        }
    }
}

TEST_F(MigrationSequenceTest, ADeliveryWrittenThroughALogIsPlacedWithNothingBesideIt)
{
    const auto journalMode = [](const QString &file) {
        auto c = Connection::open(file, fixtures::password());
        Statement mode(*c, QStringLiteral("PRAGMA journal_mode"));
        return mode.step() ? mode.column(0).toString() : QString();
    };
    const struct {
        const char *name;
        bool withDb;
        VersionUpRoad road;
    } roads[] = {{"first installation", false, VersionUpRoad::Placed}, {"migration", true, VersionUpRoad::Migrated}};
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        deliver();
        if (!road.withDb)
            QFile::remove(db());
        useWriteAheadLog(newDb());
        // NEW cannot be deleted at first: the next start must still know it
        // as applied although the database differs from it in its header.
        Recorder first([this](const QString &line) {
            if (line == QLatin1String("remove"))
                throw MigrationFileError(newDb() + QStringLiteral(" を削除できません"));
        });
        const VersionUpOutcome outcome = run(first);
        EXPECT_EQ(outcome.road, road.road);
        EXPECT_TRUE(outcome.deliveredLeft);
        EXPECT_EQ(entries(),
                  (QStringList{QStringLiteral("qiv.db"), QStringLiteral("qivbak"), QStringLiteral("qivnew")}));
        const QByteArray placed = bytes(db());

        Recorder next;
        EXPECT_EQ(run(next).road, VersionUpRoad::AlreadyApplied);
        EXPECT_TRUE(bytes(db()) == placed) << "applied once";
        // The database in use keeps no log beside it, now or when opened.
        EXPECT_EQ(journalMode(db()), QStringLiteral("delete"));
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("qiv.db"), QStringLiteral("qivbak")}));
        EXPECT_EQ(stemOf(db(), 42), QStringLiteral("new 問題 42"));
        if (road.withDb) {
            expectMigrated();
        } else {
            EXPECT_TRUE(bytes(bak()) == placed);
        }
    }
}

// The tables and fields the programs read that a database lacks, as text.

TEST_F(MigrationSequenceTest, AFileThatTakesTheDeliveredNameAfterItWasReadIsKeptAndAppliedNext)
{
    // What takes the delivered file's place once its bytes have been read.
    QTemporaryDir elsewhere;
    const QString newer = elsewhere.filePath(QStringLiteral("newer"));
    fixtures::writeQuestionDb(newer, questions({0, 1, 2, 3, 99}, QStringLiteral("newer")));
    const QString withoutLabels = elsewhere.filePath(QStringLiteral("without-labels"));
    fixtures::writeQuestionDb(withoutLabels, questions({0, 1, 2, 3, 99}, QStringLiteral("newer")));
    execIn(withoutLabels, {QStringLiteral("DROP TABLE Kamoku")});
    const QString junk = elsewhere.filePath(QStringLiteral("junk"));
    writeBytes(junk, QByteArray("\x53\x9e\x07\xc1 not a database", 18).repeated(4000));
    const struct {
        const char *name;
        QString file; // empty: the delivered file itself, written again
        bool applicable;
    } swaps[] = {
        {"a newer question database", newer, true},
        {"a question database without a label table", withoutLabels, false},
        {"random bytes", junk, false},
        {"the same delivery written again", QString(), false},
    };
    for (const DeliveryRoad &road : kDeliveryRoads) {
        QStringList steps;
        deliver();
        road.arrange(*this);
        {
            Recorder recorder;
            run(recorder);
            const QStringList files = {QStringLiteral("place"), QStringLiteral("work"),   QStringLiteral("copied"),
                                       QStringLiteral("check"), QStringLiteral("backup"), QStringLiteral("replace"),
                                       QStringLiteral("remove")};
            for (const QString &line : recorder.lines)
                if (files.contains(line))
                    steps << line;
            steps = steps.mid(steps.indexOf(QString::fromUtf8(road.readAt)) + 1);
        }
        for (const QString &at : steps) {
            for (const auto &swap : swaps) {
                SCOPED_TRACE(std::string(road.name) + ", at " + at.toStdString() + ": " + swap.name);
                deliver();
                road.arrange(*this);
                if (road.road == VersionUpRoad::AlreadyApplied)
                    QFile::remove(bak()); // so that it takes the backup step too
                const QByteArray delivered = bytes(newDb());
                const QString file = swap.file.isEmpty() ? elsewhere.filePath(QStringLiteral("again")) : swap.file;
                if (swap.file.isEmpty()) {
                    QFile::remove(file);
                    ASSERT_TRUE(QFile::copy(newDb(), file));
                }
                const QByteArray swapped = bytes(file);
                Recorder recorder([&](const QString &line) {
                    if (line == at)
                        renameOver(file, newDb());
                });
                const VersionUpOutcome outcome = run(recorder);

                // The bytes read are the bytes applied, and the file that
                // took their name is kept, unless it holds the same bytes.
                const bool kept = !swap.file.isEmpty();
                EXPECT_EQ(outcome.road, road.road);
                EXPECT_EQ(outcome.reason, QString());
                EXPECT_FALSE(outcome.deliveredLeft);
                EXPECT_EQ(outcome.newerDelivery, kept);
                EXPECT_EQ(stemOf(db(), 42), QStringLiteral("new 問題 42"));
                EXPECT_EQ(missingFields(db()), "");
                EXPECT_EQ(missingFields(bak()), "");
                EXPECT_TRUE(road.road == VersionUpRoad::Migrated ? bytes(bak()) == oldBytes
                                                                 : bytes(bak()) == delivered);
                EXPECT_EQ(entries(), kept ? lines("qiv.db qivbak qivnew") : lines("qiv.db qivbak"));
                if (kept) {
                    EXPECT_TRUE(bytes(newDb()) == swapped);
                }

                // The learner writes a memo; the next start applies what
                // was kept, or refuses it with nothing placed.
                execIn(db(), {QStringLiteral("UPDATE Main SET T1_Memo = 'learner' WHERE ID = 1")});
                const QByteArray learner = bytes(db());
                Recorder next;
                const VersionUpOutcome again = run(next);
                if (swap.applicable) {
                    EXPECT_EQ(again.road, VersionUpRoad::Migrated);
                    EXPECT_EQ(stemOf(db(), 99), QStringLiteral("newer 問題 99"));
                    EXPECT_EQ(mainTable(db()).at(1)[0], QVariant(QStringLiteral("learner")));
                    EXPECT_TRUE(bytes(bak()) == learner);
                    EXPECT_EQ(entries(), lines("qiv.db qivbak"));
                } else if (kept) {
                    EXPECT_EQ(again.road, VersionUpRoad::NotMigrated);
                    EXPECT_TRUE(bytes(db()) == learner);
                    EXPECT_TRUE(bytes(newDb()) == swapped);
                    EXPECT_EQ(entries(), lines("qiv.db qivbak qivnew"));
                } else {
                    EXPECT_EQ(again.road, VersionUpRoad::NothingDelivered);
                }
            }
        }
    }
}

TEST_F(MigrationSequenceTest, ADeliveredFileThatChangesWhileItIsCopiedIsRefusedAsItStands)
{
    QTemporaryDir elsewhere;
    const QString newer = elsewhere.filePath(QStringLiteral("newer"));
    fixtures::writeQuestionDb(newer, questions({0, 1, 2, 3, 99}, QStringLiteral("newer")));
    const struct {
        const char *name;
        std::function<void(MigrationSequenceTest &)> change;
        QString said; // what the message says, before the file it names
        QString named;
        bool newerApplied = false;
    } changes[] = {
        {"another file renamed over it", [&](MigrationSequenceTest &t) { renameOver(newer, t.newDb()); },
         QStringLiteral("届いたデータベースが、このプログラムが読み込んでいる間に書き換えられました: "),
         QStringLiteral("qivnew"), true},
        {"written into where it stands",
         [](MigrationSequenceTest &t) {
             QFile f(t.newDb());
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(QByteArray(4096, '\0'));
         },
         QStringLiteral("届いたデータベースが、このプログラムが読み込んでいる間に書き換えられました: "),
         QStringLiteral("qivnew")},
        {"a log begun beside it",
         [](MigrationSequenceTest &t) { writeBytes(t.newDb() + QStringLiteral("-wal"), QByteArray(4096, '\x37')); },
         QStringLiteral("データベースへの書き込みが途中で止まったままです: "),
         QStringLiteral("qivnew-wal が残っています")},
    };
    for (const DeliveryRoad &road : kDeliveryRoads) {
        if (!copiesDelivery(road))
            continue;
        for (const auto &change : changes) {
            SCOPED_TRACE(std::string(road.name) + ": " + change.name);
            deliver();
            road.arrange(*this);
            std::map<QString, QByteArray> standing;
            Recorder recorder([&](const QString &line) {
                if (line != QLatin1String("copied"))
                    return;
                change.change(*this);
                // The folder as the change leaves it, but for the copy
                // being made.
                standing = folderBytes(folder());
                for (auto it = standing.begin(); it != standing.end();)
                    it = it->first.startsWith(QLatin1Char('.')) ? standing.erase(it) : std::next(it);
            });
            const VersionUpOutcome outcome = run(recorder);

            EXPECT_EQ(outcome.road, refusedOn(road));
            EXPECT_EQ(outcome.reason, change.said + folder() + QLatin1Char('/') + change.named);
            EXPECT_EQ(recorder.lines.last(), QStringLiteral("copied"));
            ASSERT_FALSE(standing.empty());
            EXPECT_TRUE(sameFolder(standing, folder()));

            if (change.newerApplied) {
                Recorder next;
                EXPECT_EQ(run(next).road, road.road);
                EXPECT_EQ(stemOf(db(), 99), QStringLiteral("newer 問題 99"));
                EXPECT_EQ(entries(), lines("qiv.db qivbak"));
            }
        }
    }
}

TEST_F(MigrationSequenceTest, ADeliveryStillBeingWrittenIsNeverTakenAsApplied)
{
    // The database is byte for byte the delivered file, whose last write
    // lies beside it: the delivery is not what the database holds.
    const struct {
        const char *name;
        std::function<void(const QString &)> unfinished;
        const char *named;
    } cases[] = {
        {"its log holds a write", leaveKamokuInLog, "qivnew-wal"},
        {"a hot journal", leaveHotJournal, "qivnew-journal"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        deliver();
        c.unfinished(newDb());
        QFile::remove(db());
        ASSERT_TRUE(QFile::copy(newDb(), db()));
        const auto before = folderBytes(folder());
        Recorder recorder;

        const VersionUpOutcome outcome = run(recorder);

        EXPECT_EQ(outcome.road, VersionUpRoad::NotMigrated);
        EXPECT_TRUE(outcome.reason.contains(QString::fromUtf8(c.named))) << outcome.reason.toStdString();
        EXPECT_TRUE(sameFolder(before, folder()));
    }
}

TEST_F(MigrationSequenceTest, WhatTheDeliveredFilesWriterLeftBesideItGoesWithIt)
{
    // An emptied log, its index and the journal of a finished write: none
    // holds anything of the delivery, and none may outlive it.
    for (const DeliveryRoad &road : kDeliveryRoads) {
        SCOPED_TRACE(road.name);
        deliver();
        road.arrange(*this);
        writeBytes(newDb() + QStringLiteral("-wal"), QByteArray());
        writeBytes(newDb() + QStringLiteral("-shm"), QByteArray(32768, '\x11'));
        writeBytes(newDb() + QStringLiteral("-journal"), QByteArray(512, '\0'));
        Recorder recorder;

        const VersionUpOutcome outcome = run(recorder);

        EXPECT_EQ(outcome.road, road.road);
        EXPECT_EQ(outcome.reason, QString());
        EXPECT_EQ(entries(), lines("qiv.db qivbak"));
    }
}

// The later of a file's modification and change times, in nanoseconds.
qint64 lastTimeNs(const QString &file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return -1;
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return std::max(ns(st.st_mtim), ns(st.st_ctim));
}

// Waits until a file written now gets later times than file has: file
// times move with the kernel's tick, and a write in the tick of the last
// one would leave them as they were.
void waitForLaterFileTimes(const QString &file)
{
    const QString probe = file + QStringLiteral(".tick");
    const qint64 last = lastTimeNs(file);
    do {
        ::usleep(500);
        writeBytes(probe, "t");
    } while (lastTimeNs(probe) <= last);
    QFile::remove(probe);
}

TEST_F(MigrationSequenceTest, AWriteOnTheDeliveredFileAfterItWasReadKeepsItWithWhatLiesBesideIt)
{
    // Another program writes the delivered file once it has been read and
    // applied: not the file that was read any more, it is kept as a newer
    // delivery, with every byte of its write.
    const struct {
        const char *name;
        std::function<void(MigrationSequenceTest &)> write;
    } writes[] = {
        {"rewritten in place at the same size",
         [](MigrationSequenceTest &t) {
             QFile f(t.newDb());
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 at = f.size() / 4096 / 2 * 4096 + 1000;
             ASSERT_TRUE(f.seek(at));
             QByteArray page = f.read(64);
             for (char &c : page)
                 c = char(~c);
             ASSERT_TRUE(f.seek(at));
             ASSERT_EQ(f.write(page), 64);
         }},
        {"a write begun in a log beside it",
         [](MigrationSequenceTest &t) {
             writeBytes(t.newDb() + QStringLiteral("-wal"), QByteArray(4096 + 32, '\x37'));
             writeBytes(t.newDb() + QStringLiteral("-shm"), QByteArray(32768, '\x11'));
         }},
    };
    for (const DeliveryRoad &road : kDeliveryRoads) {
        for (const auto &write : writes) {
            SCOPED_TRACE(std::string(road.name) + ": " + write.name);
            deliver();
            road.arrange(*this);
            const QByteArray delivered = bytes(newDb());
            waitForLaterFileTimes(newDb());
            std::map<QString, QByteArray> written;
            Recorder recorder([&](const QString &line) {
                if (line != QLatin1String("remove"))
                    return;
                write.write(*this);
                written = folderBytes(folder());
            });
            const VersionUpOutcome outcome = run(recorder);

            EXPECT_EQ(outcome.road, road.road);
            EXPECT_EQ(outcome.reason, QString());
            EXPECT_FALSE(outcome.deliveredLeft);
            EXPECT_TRUE(outcome.newerDelivery);
            ASSERT_FALSE(written.empty());
            // The database and the backup were in place before the write;
            // the delivered file and its log stay as the write left them.
            EXPECT_TRUE(sameFolder(written, folder()));
            EXPECT_EQ(stemOf(db(), 42), QStringLiteral("new 問題 42"));
            EXPECT_TRUE(road.road == VersionUpRoad::Migrated ? bytes(bak()) == oldBytes : bytes(bak()) == delivered);
        }
    }
}

TEST_F(MigrationSequenceTest, ADeliveredFileThatCannotBeReadIsNamedNotItsHiddenCopy)
{
    // A directory takes the delivered file's name just before its copy:
    // it opens to read, and the first read fails.
    forEachCopyingRoad([&](const DeliveryRoad &road) {
        const QByteArray learner = bytes(db());
        Recorder recorder([this](const QString &line) {
            if (line != QLatin1String("work") && line != QLatin1String("place"))
                return;
            ASSERT_TRUE(QFile::remove(newDb()));
            ASSERT_TRUE(QDir().mkdir(newDb()));
        });
        const VersionUpOutcome outcome = run(recorder);

        EXPECT_EQ(outcome.road, refusedOn(road));
        EXPECT_EQ(outcome.reason,
                  newDb() + QStringLiteral(" を読めません: ") + QString::fromLocal8Bit(std::strerror(EISDIR)));
        EXPECT_FALSE(outcome.reason.contains(QStringLiteral(".migrating"))) << outcome.reason.toStdString();
        EXPECT_TRUE(bytes(db()) == learner);
        EXPECT_EQ(entries(), road.road == VersionUpRoad::Placed ? lines("qivnew") : lines("qiv.db qivnew"));
    });
}

// A start run by the helper program tests/helpers/readonly_migration.cpp on
// an edition folder it mounts read-only in namespaces of its own: from the
// beginning, or once the migration reaches step atStep.
struct ReadOnlyStart {
    int exitCode = -1; // kNoReadOnlyMount: no such mount can be made here
    QByteArray errors; // its standard error
    VersionUpOutcome outcome;
};
constexpr int kNoReadOnlyMount = 77;

void startOnAReadOnlyFolder(const QString &atStep, ReadOnlyStart *start)
{
    QStringList request{DataPath, DbFileName, fixtures::password()};
    if (!atStep.isEmpty())
        request << atStep;
    ChildProgram helper(QFile::decodeName(TESSERIN_READONLY_MIGRATION), {});
    ASSERT_EQ(helper.startError(), QString());
    const bool taken = helper.write((request.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    helper.closeInput();
    const QString output = QString::fromUtf8(helper.readAll());
    const int status = helper.wait();
    start->errors = helper.errors().trimmed();
    ASSERT_TRUE(taken) << start->errors.constData();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ": " << start->errors.constData();
    start->exitCode = WEXITSTATUS(status);
    start->outcome.road = VersionUpRoad(output.section(QLatin1Char('\n'), 0, 0).toInt());
    start->outcome.deliveredLeft = output.section(QLatin1Char('\n'), 1, 1) == QLatin1String("1");
    start->outcome.reason = output.section(QLatin1Char('\n'), 2);
}

TEST_F(MigrationSequenceTest, AFolderThatCannotBeWrittenIsNamedForWhatCouldNotBeWritten)
{
    // The edition folder on a read-only file system: removing the journal
    // of a database that is not there is no failure, and the message names
    // the write that failed. Where the helper cannot make the mount, the
    // test skips with its reason.
    deliver();
    QFile::remove(db());
    const auto before = folderBytes(folder());

    ReadOnlyStart start;
    ASSERT_NO_FATAL_FAILURE(startOnAReadOnlyFolder(QString(), &start));
    if (start.exitCode == kNoReadOnlyMount)
        GTEST_SKIP() << "no read-only mount of the edition folder can be made here: " << start.errors.constData();
    ASSERT_EQ(start.exitCode, 0) << start.errors.constData();

    EXPECT_EQ(start.outcome.road, VersionUpRoad::NotPlaced);
    const QString &reason = start.outcome.reason;
    EXPECT_TRUE(
        reason.startsWith(db() + QStringLiteral(" に書き込めません: ") + QString::fromLocal8Bit(std::strerror(EROFS))))
        << reason.toStdString();
    EXPECT_FALSE(reason.contains(QStringLiteral("-journal"))) << reason.toStdString();
    EXPECT_TRUE(sameFolder(before, folder()));
}

TEST_F(MigrationSequenceTest, ADeliveredFileTheFileSystemRefusesToDeleteIsLeftAndNamed)
{
    // The folder turns read-only once the migration is done but for
    // deleting the delivered file: the delete itself fails, and says so.
    deliver();
    const QByteArray delivered = bytes(newDb());

    ReadOnlyStart start;
    ASSERT_NO_FATAL_FAILURE(startOnAReadOnlyFolder(QStringLiteral("remove"), &start));
    if (start.exitCode == kNoReadOnlyMount)
        GTEST_SKIP() << "no read-only mount of the edition folder can be made here: " << start.errors.constData();
    ASSERT_EQ(start.exitCode, 0) << start.errors.constData();

    EXPECT_EQ(start.outcome.road, VersionUpRoad::Migrated);
    EXPECT_TRUE(start.outcome.deliveredLeft);
    EXPECT_EQ(start.outcome.reason,
              newDb() + QStringLiteral(" を削除できません: ") + QString::fromLocal8Bit(std::strerror(EROFS)));
    EXPECT_TRUE(bytes(newDb()) == delivered);
    EXPECT_EQ(entries(), lines("qiv.db qivbak qivnew"));

    // The next start finds it applied and deletes it, nothing else.
    Recorder next;
    EXPECT_EQ(run(next).road, VersionUpRoad::AlreadyApplied);
    expectMigrated();
}

} // namespace
