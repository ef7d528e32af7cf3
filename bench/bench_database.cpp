// Question database at 10,000 questions: opening the connection and the five
// sets, every kind of menu filter, and a walk through a filtered set.
#include "bench/BenchOptions.h"
#include "bench/LargeEdition.h"
#include "series/QuestionSets.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

namespace {

const QString kPw = QStringLiteral("bench");

// The database is built on the first call only, when file is still empty. A build failure ends the
// process through qFatal.
const QString &largeDb()
{
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        file = dir.filePath(QStringLiteral("big.db"));
        QString error;
        if (!writeLargeEdition(file, kPw, benchQuestionCount(), &error))
            qFatal("cannot build the large edition: %s", qPrintable(error));
    }
    return file;
}

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB. It is the peak of the whole
// process, including benchmarks that ran earlier.
double peakRssMiB()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

// Heap in use, so that memory freed by an earlier iteration (kept by malloc,
// still counted in the resident size) does not hide what the sets hold.
double heapInUseMiB() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void BM_OpenConnectionAndFiveSets(benchmark::State &state)
{
    const QString &file = largeDb();
    int rows = 0;
    double setsMiB = 0;
    for (auto _ : state) {
        // The heap is read before and after opening while s is still alive. The difference is what
        // the connection and sets hold, and s is released at the end of each iteration.
        const double before = heapInUseMiB();
        QuestionSets s = openQuestionSets(file, kPw);
        // Multiple-choice rows plus written rows.
        rows = s.takuitu->RecordCount() + s.kijutu->RecordCount();
        // Memory held while the connection and the five sets are open.
        setsMiB = heapInUseMiB() - before;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.counters["open_sets_MiB"] = setsMiB;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_OpenConnectionAndFiveSets)->Unit(benchmark::kMillisecond)->Iterations(5);

// A row matches if any of its five statements contains kw; '*' is the wildcard on both sides.
QString keywordFilter(const QString &kw)
{
    QString f = QStringLiteral("T1_Mondai like '*") + kw + QStringLiteral("*'");
    for (int n = 2; n <= 5; ++n)
        f += QStringLiteral("or T%1_Mondai like '*").arg(n) + kw + QStringLiteral("*'");
    return f;
}

// One leading condition plus 7 keywords times 5 statements gives the 36 conditions named in the
// label.
QString themeFilter()
{
    QString f = QStringLiteral("T1_Mondai like '*＃＄＃*'");
    const QStringList keywords = {QStringLiteral("抵当権"), QStringLiteral("相続"),   QStringLiteral("＃＄＃"),
                                  QStringLiteral("＃＄＃"), QStringLiteral("＃＄＃"), QStringLiteral("＃＄＃"),
                                  QStringLiteral("＃＄＃")};
    for (const QString &kw : keywords)
        for (int n = 1; n <= 5; ++n)
            f += QStringLiteral(" or T%1_Mondai like '*").arg(n) + kw + QStringLiteral("*'");
    return f;
}

void BM_Filter(benchmark::State &state)
{
    // Static, so one opening serves all six ranges. Each run applies its own filter to the same
    // multiple-choice set.
    static QuestionSets s = openQuestionSets(largeDb(), kPw);
    QString filter;
    // state.range(0) is the argument DenseRange supplies, 0 to 5. Each case also sets the label
    // shown in the report.
    switch (state.range(0)) {
    case 0:
        filter = QString();
        state.SetLabel("all");
        break;
    case 1:
        filter = QStringLiteral("Main_Nendo = ' 2005'");
        state.SetLabel("year");
        break;
    case 2:
        filter = QStringLiteral("Kamoku_mei like '*民法*'");
        state.SetLabel("subject");
        break;
    case 3:
        filter = keywordFilter(QStringLiteral("債務不履行"));
        state.SetLabel("keyword");
        break;
    case 4:
        filter = themeFilter();
        state.SetLabel("theme (36 conditions)");
        break;
    case 5:
        filter = QStringLiteral("mondai_no < 1000 and nendo_nendo like '2005年度' and kamoku_mei like '憲法'");
        state.SetLabel("option pack narrowing");
        break;
    }
    // n keeps the match count of the last iteration for the counter.
    int n = 0;
    for (auto _ : state) {
        s.takuitu->Filter(filter);
        n = s.takuitu->RecordCount();
        benchmark::DoNotOptimize(n);
    }
    state.counters["matched"] = n;
}
// DenseRange(0, 5) registers six runs, one per case above.
BENCHMARK(BM_Filter)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The reference for the study menu's return: a fresh connection reading every
// row of Master in stored order, nothing else.
void BM_PlainReadMaster(benchmark::State &state)
{
    // Builds the database before the timed loop, so its creation is not measured.
    largeDb();
    for (auto _ : state) {
        // A fresh connection in every iteration, so opening it is timed.
        ConnectionPtr c = Connection::open(largeDb(), kPw);
        RecordsetPtr all = Recordset::open(c, QStringLiteral("SELECT * FROM Master"));
        benchmark::DoNotOptimize(all->RecordCount());
    }
    state.counters["questions"] = benchQuestionCount();
}
BENCHMARK(BM_PlainReadMaster)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the study menu does on a return: the five sets read afresh over the
// connection it keeps open.
void BM_ReadSetsAgainOverTheOpenConnection(benchmark::State &state)
{
    // Opened once. Each iteration reads the sets again over this connection instead of a new one.
    static QuestionSets first = openQuestionSets(largeDb(), kPw);
    for (auto _ : state) {
        QuestionSets again = openQuestionSets(largeDb(), kPw, first.connection);
        benchmark::DoNotOptimize(again.takuitu->RecordCount());
    }
    state.counters["questions"] = benchQuestionCount();
}
BENCHMARK(BM_ReadSetsAgainOverTheOpenConnection)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WalkFilteredSet(benchmark::State &state)
{
    static QuestionSets s = openQuestionSets(largeDb(), kPw);
    // The filter is set once, outside the timed loop; each iteration walks the filtered rows from
    // first to EOF.
    s.takuitu->Filter(QStringLiteral("Kamoku_mei like '*法*'"));
    // The column index is looked up once rather than by name on every row.
    const int hantei = s.takuitu->fieldIndex(QStringLiteral("T1_Hantei"));
    for (auto _ : state) {
        qint64 marks = 0;
        for (s.takuitu->MoveFirst(); !s.takuitu->isEOF(); s.takuitu->MoveNext())
            marks += s.takuitu->value(hantei).toString().size();
        benchmark::DoNotOptimize(marks);
    }
    state.counters["rows"] = s.takuitu->RecordCount();
}
BENCHMARK(BM_WalkFilteredSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!readBenchArguments(argc, argv))
        return 1;
    // QCoreApplication is enough here, since these benchmarks open no windows.
    QCoreApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
