// A move in the written set of the 10,000-question edition: one click of a
// direction button of the written-answer window, with everything it runs
// (the answer-panel reset, the move, the refresh of the bound boxes and the
// derivation of the model answers and the choice list of the row reached).
#include "bench/BenchSupport.h"
#include "drill/frmKijutu.h"
#include "main/Globals.h"
#include "main/MenuSeam.h"
#include "main/frmMenu.h"
#include "platform/BindingSource.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/QuestionSchema.h"

#include <QRadioButton>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace tesserin;

namespace {

// The written set started from the menu the learner's way.
frmKijutu &writtenWindow(bool random)
{
    frmMenu &menu = largeMenu();
    menu.optKijutu->setChecked(true);
    (random ? menu.optRandom : menu.optJunban)->setChecked(true);
    menu.optAll->setChecked(true);
    CurrentFilter.clear();
    menu.go_mondai();
    return form<frmKijutu>();
}

// Gives every row of the set a first model answer with a full choice list
// of longish choices (in the snapshot only), so each move parses one.
void putChoiceListsIntoTheSet()
{
    QStringList choices;
    for (int j = 1; j <= 20; ++j)
        choices << QStringLiteral("選択肢その%1：民法第%1条の規定による").arg(j);
    const QString field = choiceListAnswer(QStringLiteral("模範解答の本文"), choices);
    const int index = rsTarget->fieldIndex(QStringLiteral("K1_Kaitou"));
    for (int row : rsTarget->view())
        rsTarget->setRawValue(row, index, field);
}

// The edition's written set holds a tenth of its questions; for a set of the
// size of the whole edition the window is pointed at every question at once
// (the rows lacking written fields read as empty), with a random order made
// for that set.
void useWholeEditionAsTheSet()
{
    RecordsetPtr all = Recordset::open(rsKijutu->connection(), QStringLiteral("SELECT * FROM Master"), true);
    rsTarget = all;
    menuBinding()->setRecordset(rsTarget);
    largeMenu().MakeRandomOrder();
}

void runMoves(benchmark::State &state, bool random, bool withLists, int index, bool wholeEdition = false)
{
    frmKijutu &window = writtenWindow(random);
    if (wholeEdition)
        useWholeEditionAsTheSet();
    if (withLists)
        putChoiceListsIntoTheSet();
    ScriptedMsgBox boxes; // a message would be a fault of the benchmark
    for (auto _ : state) {
        // Stay inside the set and the random tables.
        if (rsTarget->position() >= rsTarget->RecordCount() - 6 || RndPos >= 1990) {
            state.PauseTiming();
            rsTarget->MoveFirst();
            RndPos = 1000;
            state.ResumeTiming();
        }
        window.cmdDirection_Click(index);
    }
    state.counters["rows"] = rsTarget->RecordCount();
    state.counters["choices"] = withLists ? 20 : 0;
}

void BM_KijutuNext(benchmark::State &state) { runMoves(state, false, false, 2); }
BENCHMARK(BM_KijutuNext)->Unit(benchmark::kMillisecond);

void BM_KijutuNextWithChoiceLists(benchmark::State &state) { runMoves(state, false, true, 2); }
BENCHMARK(BM_KijutuNextWithChoiceLists)->Unit(benchmark::kMillisecond);

void BM_KijutuForwardFive(benchmark::State &state) { runMoves(state, false, true, 3); }
BENCHMARK(BM_KijutuForwardFive)->Unit(benchmark::kMillisecond);

void BM_KijutuRandomNextWithChoiceLists(benchmark::State &state) { runMoves(state, true, true, 2); }
BENCHMARK(BM_KijutuRandomNextWithChoiceLists)->Unit(benchmark::kMillisecond);

void BM_KijutuRandomNextOverTheWholeEdition(benchmark::State &state) { runMoves(state, true, true, 2, true); }
BENCHMARK(BM_KijutuRandomNextOverTheWholeEdition)->Unit(benchmark::kMillisecond);

void BM_KijutuNextOverTheWholeEdition(benchmark::State &state) { runMoves(state, false, true, 2, true); }
BENCHMARK(BM_KijutuNextOverTheWholeEdition)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runWindowBenchmarks(argc, argv); }
