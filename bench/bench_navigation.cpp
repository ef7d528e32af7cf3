// The multiple-choice window's moves and evaluation at 10,000 questions:
// single moves in both orders, a random move to the far end of the set, a
// skip run over 1,000 questions rated ◎, and an evaluation with its write and
// the move that follows.
#include "bench/BenchSupport.h"
#include "drill/frmTakuitu.h"
#include "main/Globals.h"
#include "main/frmMenu.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/OptionGroups.h"

#include <QRadioButton>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace tesserin;

namespace {

// The whole set in the all-statements form (or the one-statement form), in
// the order and range given.
frmTakuitu &startSet(bool random, QRadioButton *frmMenu::*range = &frmMenu::optAll, bool oneStatement = false)
{
    frmMenu &menu = largeMenu();
    // The one-statement option stands alone beyond the menu's visible edge.
    setOptionValue(menu.optItimon, oneStatement);
    setOptionValue(menu.optGosya, !oneStatement);
    (random ? menu.optRandom : menu.optJunban)->setChecked(true);
    (menu.*range)->setChecked(true);
    CurrentFilter.clear();
    menu.go_mondai();
    frmTakuitu &t = form<frmTakuitu>();
    t.Timer1->stop();
    return t;
}

// Back to the all-statements form for the benchmarks that follow.
void menuOptionsBack() { startSet(false); }

// A skip run of `length` rows starting at row 4,000; a set too small for that
// gets a quarter of its rows as the run, starting where the run and a margin
// behind it still fit.
struct SkipRun {
    int start;
    int length;
};
SkipRun skipRunIn(int rows, int length)
{
    length = std::min(length, rows / 4);
    return {std::min(4000, rows - 2 * length), length};
}

void BM_SequentialMove(benchmark::State &state)
{
    frmTakuitu &t = startSet(false);
    rsTarget->setPosition(rsTarget->RecordCount() / 2);
    const int index = int(state.range(0));
    const int back = index == 2 ? 1 : index == 3 ? 0 : index == 1 ? 2 : 3;
    for (auto _ : state) {
        t.cmdDirection_Click(index);
        state.PauseTiming();
        t.cmdDirection_Click(back); // back where it was
        state.ResumeTiming();
    }
    state.counters["rows"] = rsTarget->RecordCount();
}
BENCHMARK(BM_SequentialMove)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RandomMoveToTheFarEnd(benchmark::State &state)
{
    frmTakuitu &t = startSet(true);
    const int last = rsTarget->RecordCount() - 1;
    for (auto _ : state) {
        state.PauseTiming();
        RndPos = 1000;
        RndOrder[1001] = last;
        rsTarget->MoveFirst();
        state.ResumeTiming();
        t.cmdDirection_Click(2);
    }
    if (rsTarget->position() != last)
        state.SkipWithError("the random move did not reach the last row");
}
BENCHMARK(BM_RandomMoveToTheFarEnd)->Unit(benchmark::kMillisecond);

void BM_RandomPreviousAndNext(benchmark::State &state)
{
    frmTakuitu &t = startSet(true);
    const int index = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RndPos = 1000;
        state.ResumeTiming();
        t.cmdDirection_Click(index);
    }
}
BENCHMARK(BM_RandomPreviousAndNext)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// 1,000 consecutive questions whose every statement was last rated ◎, then
// one that was not: "next" with 理解済を除く runs over all of them.
void BM_SkipRunOverAThousand(benchmark::State &state)
{
    frmTakuitu &t = startSet(false, &frmMenu::optNotKanpeki);
    const auto [start, length] = skipRunIn(rsTarget->RecordCount(), 1000);
    const auto &view = rsTarget->view();
    for (int n = 1; n <= 5; ++n) {
        const int field = rsTarget->fieldIndex(QStringLiteral("T%1_Hantei").arg(n));
        for (int p = start + 1; p <= start + length; ++p)
            rsTarget->setRawValue(view[size_t(p)], field, QStringLiteral("×◎"));
        rsTarget->setRawValue(view[size_t(start + length + 1)], field, QStringLiteral("◎×"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        rsTarget->setPosition(start);
        state.ResumeTiming();
        t.cmdDirection_Click(2);
    }
    if (rsTarget->position() != start + length + 1)
        state.SkipWithError("the skip run ended elsewhere");
    state.counters["skipped"] = length;
}
BENCHMARK(BM_SkipRunOverAThousand)->Unit(benchmark::kMillisecond);

// The same in the one-statement form: 1,000 statements last rated ◎ (200
// questions of five), each passed one statement at a time.
void BM_SkipRunOneStatement(benchmark::State &state)
{
    frmTakuitu &t = startSet(false, &frmMenu::optNotKanpeki, true);
    const auto [start, length] = skipRunIn(rsTarget->RecordCount(), 200);
    const auto &view = rsTarget->view();
    for (int n = 1; n <= 5; ++n) {
        const int field = rsTarget->fieldIndex(QStringLiteral("T%1_Hantei").arg(n));
        for (int p = start; p < start + length; ++p)
            rsTarget->setRawValue(view[size_t(p)], field, QStringLiteral("◎"));
        rsTarget->setRawValue(view[size_t(start + length)], field, QStringLiteral("×"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        rsTarget->setPosition(start - 1);
        CurEdaNo = 5;
        state.ResumeTiming();
        t.cmdDirection_Click(2);
    }
    if (rsTarget->position() != start + length || CurEdaNo != 1)
        state.SkipWithError("the skip run ended elsewhere");
    state.counters["skipped"] = length * 5;
    menuOptionsBack();
}
BENCHMARK(BM_SkipRunOneStatement)->Unit(benchmark::kMillisecond);

// An answer, then 理解済: the five marks written in one transaction, and the move.
void BM_Evaluation(benchmark::State &state)
{
    frmTakuitu &t = startSet(false);
    rsTarget->setPosition(rsTarget->RecordCount() / 2);
    ScriptedMsgBox boxes;
    for (auto _ : state) {
        state.PauseTiming();
        t.cmdBT_Click(0);
        state.ResumeTiming();
        t.cmdHyouka_Click(0);
        state.PauseTiming();
        if (rsTarget->isEOF())
            rsTarget->setPosition(rsTarget->RecordCount() / 2);
        state.ResumeTiming();
    }
    if (boxes.count() != 0)
        state.SkipWithError("an evaluation was not recorded");
}
BENCHMARK(BM_Evaluation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runWindowBenchmarks(argc, argv); }
