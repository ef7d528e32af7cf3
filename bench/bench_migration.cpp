// Carrying the learner's memos and mark histories into a newly delivered
// database at 10,000 questions: the whole versionup with its window, the
// wait window's progress, the copies and the renames.
#include "bench/BenchSupport.h"
#include "bench/LargeEdition.h"
#include "main/Globals.h"
#include "main/Migration.h"
#include "main/frmVersionUp.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tesserin;

namespace {

const QString kPw = benchPassword();

struct Files {
    QTemporaryDir folder;
    QString oldTemplate; // the database in use, with histories and memos
    QString newTemplate; // the delivered one, without any
};

Files &files()
{
    static Files f;
    static bool ready = false;
    if (!ready) {
        f.oldTemplate = f.folder.filePath(QStringLiteral("old.template"));
        f.newTemplate = f.folder.filePath(QStringLiteral("new.template"));
        QString error;
        if (!writeLargeEdition(f.oldTemplate, kPw, benchQuestionCount(), &error) ||
            !writeLargeEdition(f.newTemplate, kPw, benchQuestionCount(), &error))
            qFatal("cannot build the large edition: %s", qPrintable(error));
        auto c = Connection::open(f.newTemplate, kPw);
        QStringList cleared;
        for (const QString &name : carriedFieldNames())
            cleared << name + QStringLiteral(" = NULL");
        c->exec(QStringLiteral("UPDATE Main SET ") + cleared.join(QStringLiteral(", ")));
        c->close();

        QDir(f.folder.path()).mkpath(QStringLiteral("_big"));
        useBenchProgramFolder(f.folder.path());
        DataPath = AppPath() + QStringLiteral("\\_big");
        DbFileName = QStringLiteral("\\big.mdb");
        ready = true;
    }
    return f;
}

// Puts fresh copies of the two templates in the places of the database in
// use and the delivered one.
void copyTemplates(const Files &f, const QString &db, const QString &newDb)
{
    QFile::remove(db);
    QFile::remove(newDb);
    QFile::copy(f.oldTemplate, db);
    QFile::copy(f.newTemplate, newDb);
}

void BM_VersionUp10000(benchmark::State &state)
{
    Files &f = files();
    const MigrationFiles m = migrationFiles(DataPath, DbFileName);
    const QString db = nativePath(m.db);
    const QString newDb = nativePath(m.newDb);
    ScriptedMsgBox boxes; // a failure message would be a fault
    for (auto _ : state) {
        state.PauseTiming();
        copyTemplates(f, db, newDb);
        state.ResumeTiming();
        frmVersionUp::versionup();
    }
    if (QFile::exists(newDb))
        state.SkipWithError("the new database is still there");
}
BENCHMARK(BM_VersionUp10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The carrying alone: both record sets read and every row written in one
// transaction, without window, events or file moves.
void BM_CarryUserFields10000(benchmark::State &state)
{
    Files &f = files();
    const QString db = f.folder.filePath(QStringLiteral("carry-old"));
    const QString newDb = f.folder.filePath(QStringLiteral("carry-new"));
    int carried = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyTemplates(f, db, newDb);
        state.ResumeTiming();
        auto cnOld = Connection::open(db, kPw);
        auto cnNew = Connection::open(newDb, kPw);
        auto oldMain = Recordset::open(cnOld, QStringLiteral("Main"));
        auto newMain = Recordset::open(cnNew, QStringLiteral("Main"));
        carried = carryUserFields(*oldMain, *newMain, *cnNew).carried;
    }
    state.counters["carried"] = carried;
}
BENCHMARK(BM_CarryUserFields10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The check a delivered file passes before anything is put in place, on
// the copy that is going to be placed: every page and every index, and
// every table and field the programs read, through one connection.
void BM_CheckDelivered10000(benchmark::State &state)
{
    Files &f = files();
    const QString copy = f.folder.filePath(QStringLiteral("check-copy"));
    QFile::remove(copy);
    QFile::copy(f.newTemplate, copy);
    for (auto _ : state) {
        try {
            checkDeliveredCopy(copy, f.newTemplate, QByteArray(), kPw);
        } catch (const DbError &e) {
            state.SkipWithError(qPrintable(e.message()));
            break;
        }
    }
}
BENCHMARK(BM_CheckDelivered10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return runWindowBenchmarks(argc, argv); }
