// The study menu's clearing commands at 10,000 questions (9,000 multiple-
// choice and 1,000 written rows, histories of up to 60 marks): the whole
// command as the learner starts it (question answered OK, wait window, every
// row of both sets written, the open sets updated), and the opening of the
// history list on the whole multiple-choice set.
#include "bench/LargeEdition.h"
#include "drill/frmRireki.h"
#include "main/Globals.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "platform/AppTitle.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kPw = QStringLiteral("bench");

QString &pristineCopy()
{
    static QString file;
    return file;
}

// The program folder with the large edition, chosen and loaded into the menu
// once for every benchmark of this program; a copy of the untouched database
// lets each run start from the same data.
frmMenu &largeMenu()
{
    static QTemporaryDir folder;
    static bool ready = false;
    if (!ready) {
        QString error;
        if (!writeLargeProgramFolder(folder.path(), kPw, 10000, &error))
            qFatal("cannot build the large edition: %s", qPrintable(error));
        pristineCopy() = folder.filePath(QStringLiteral("pristine.db"));
        QFile::copy(folder.filePath(QStringLiteral("_big/big.db")), pristineCopy());
        setAppPath(folder.path());
        InitGlobals();
        writeSetting(Key::DbPassword, kPw);
        EditionCode = QStringLiteral("big");
        EditionTitle = QStringLiteral("Benchmark Edition");
        setAppTitle(EditionTitle);
        DataPath = AppPath() + QStringLiteral("\\_big");
        DbFileName = QStringLiteral("\\big.db");
        ChoiceCount = 5;
        Forms::registerMainWindow<frmMain>();
        ready = true;
    }
    frmMenu &menu = form<frmMenu>();
    menu.Show();
    return menu;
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
    frmMenu &menu = largeMenu();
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

void BM_HistoryClear(benchmark::State &state)
{
    runClearing(state, &frmMenu::cmdRirekiClear_Click);
}
BENCHMARK(BM_HistoryClear)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MemoClear(benchmark::State &state)
{
    runClearing(state, &frmMenu::cmdMemoClear_Click);
}
BENCHMARK(BM_MemoClear)->Unit(benchmark::kMillisecond)->Iterations(5);

// The history list on every multiple-choice question, then ten moves.
void BM_HistoryListOpenAndMove(benchmark::State &state)
{
    frmMenu &menu = largeMenu();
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings store of the benchmark's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Forms::clear();
    return 0;
}
