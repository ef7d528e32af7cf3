// The study menu's clearing commands at 10,000 questions (9,000 multiple-
// choice and 1,000 written rows, histories of up to 60 marks): the whole
// command as the learner starts it (question answered OK, wait window, every
// row of both sets written, the open sets updated), and the opening of the
// history list on the whole multiple-choice set.
#include "bench/BenchSupport.h"
#include "drill/frmRireki.h"
#include "main/Globals.h"
#include "main/frmMenu.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace tesserin;

namespace {

// A copy of the untouched large database lets each run start from the same
// data.
const QString &pristineCopy()
{
    static const QString file = [] {
        const QString folder = largeProgramFolder();
        const QString copy = folder + QStringLiteral("/pristine.db");
        QFile::copy(folder + QStringLiteral("/_big/big.db"), copy);
        return copy;
    }();
    return file;
}

// The menu on the large edition, the untouched copy made before the menu
// first opens the database.
frmMenu &clearingMenu()
{
    pristineCopy();
    return largeMenu();
}

// Puts the untouched database back and lets the menu open it afresh.
void restoreDatabase(frmMenu &menu)
{
    const QString file = nativePath(DataPath + DbFileName);
    QFile::remove(file);
    QFile::copy(pristineCopy(), file);
    menu.Form_Load();
    menu.Show();
}

void runClearing(benchmark::State &state, void (frmMenu::*command)())
{
    frmMenu &menu = clearingMenu();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreDatabase(menu);
        rows = rsTakuitu->RecordCount() + rsKijutu->RecordCount();
        ScriptedMsgBox boxes{vbOK};
        state.ResumeTiming();
        (menu.*command)();
        state.PauseTiming();
        if (boxes.count() != 1)
            state.SkipWithError("the clearing reported a failure");
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_HistoryClear(benchmark::State &state) { runClearing(state, &frmMenu::cmdRirekiClear_Click); }
BENCHMARK(BM_HistoryClear)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MemoClear(benchmark::State &state) { runClearing(state, &frmMenu::cmdMemoClear_Click); }
BENCHMARK(BM_MemoClear)->Unit(benchmark::kMillisecond)->Iterations(5);

// The history list on every multiple-choice question, then ten moves.
void BM_HistoryListOpenAndMove(benchmark::State &state)
{
    frmMenu &menu = clearingMenu();
    for (auto _ : state) {
        menu.cmdRirekiShow_Click();
        frmRireki &list = *Forms::loaded<frmRireki>();
        for (int i = 0; i < 10; ++i)
            list.cmdDirection_Click(i % 2 == 0 ? frmRireki::ForwardFive : frmRireki::Next);
        state.PauseTiming();
        Forms::unload<frmRireki>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = rsTakuitu->RecordCount();
}
BENCHMARK(BM_HistoryListOpenAndMove)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) { return runWindowBenchmarks(argc, argv); }
