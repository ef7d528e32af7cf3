// The study menu at 10,000 questions: starting a question set (go_mondai with
// its filter, the random order and the question window's load) for the kinds
// of selection the menu offers, and the menu's own load, which runs on every
// return to the menu.
#include "bench/BenchSupport.h"
#include "bench/LargeEdition.h"
#include "drill/frmTakuitu.h"
#include "main/Globals.h"
#include "main/MenuFilters.h"
#include "series/QuestionSets.h"
#include "main/frmMenu.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>

using namespace tesserin;

namespace {

void runGoMondai(benchmark::State &state, const std::function<QString(frmMenu &)> &filter)
{
    frmMenu &menu = largeMenu();
    ScriptedMsgBox boxes; // a set without rows would be a fault of the benchmark
    int rows = 0;
    for (auto _ : state) {
        CurrentFilter = filter(menu);
        menu.go_mondai();
        rows = rsTarget->RecordCount();
        state.PauseTiming();
        Forms::hide<frmTakuitu>();
        menu.Show();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["RndPos"] = RndPos;
}

void BM_GoMondaiAllYears(benchmark::State &state)
{
    runGoMondai(state, [](frmMenu &) { return yearFilter(0); });
}
BENCHMARK(BM_GoMondaiAllYears)->Unit(benchmark::kMillisecond);

void BM_GoMondaiOneYear(benchmark::State &state)
{
    runGoMondai(state, [](frmMenu &) { return yearFilter(12); });
}
BENCHMARK(BM_GoMondaiOneYear)->Unit(benchmark::kMillisecond);

void BM_GoMondaiKeyword(benchmark::State &state)
{
    runGoMondai(state, [](frmMenu &m) { return keywordFilter(QStringLiteral("権"), m.questionForm()); });
}
BENCHMARK(BM_GoMondaiKeyword)->Unit(benchmark::kMillisecond);

void BM_GoMondaiTheme(benchmark::State &state)
{
    runGoMondai(state, [](frmMenu &m) {
        rsSentaku->MoveFirst();
        QStringList slotTexts;
        for (int j = 2; j < 9; ++j)
            slotTexts << rsSentaku->value(j).toString();
        return themeFilter(slotTexts, m.questionForm());
    });
}
BENCHMARK(BM_GoMondaiTheme)->Unit(benchmark::kMillisecond);

// What one return to the menu costs per run of the menu's load.
void BM_MenuFormLoad(benchmark::State &state)
{
    frmMenu &menu = largeMenu();
    for (auto _ : state)
        menu.Form_Load();
    state.counters["rows"] = rsTakuitu->RecordCount() + rsKijutu->RecordCount();
}
BENCHMARK(BM_MenuFormLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference for a return: a fresh connection reading every row of
// Master in stored order, on the same file in the same run.
void BM_PlainReadMaster(benchmark::State &state)
{
    largeMenu();
    const QString file = nativePath(DataPath + DbFileName);
    for (auto _ : state) {
        ConnectionPtr c = Connection::open(file, databasePassword());
        RecordsetPtr all = Recordset::open(c, QStringLiteral("SELECT * FROM Master"));
        benchmark::DoNotOptimize(all->RecordCount());
    }
    state.counters["questions"] = benchQuestionCount();
}
BENCHMARK(BM_PlainReadMaster)->Unit(benchmark::kMillisecond)->Iterations(5);

// Of which opening the connection and the five sets.
void BM_OpenQuestionSets(benchmark::State &state)
{
    largeMenu();
    const QString file = nativePath(DataPath + DbFileName);
    for (auto _ : state) {
        QuestionSets sets = openQuestionSets(file, databasePassword());
        benchmark::DoNotOptimize(sets.takuitu->RecordCount());
    }
}
BENCHMARK(BM_OpenQuestionSets)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) { return runWindowBenchmarks(argc, argv); }
