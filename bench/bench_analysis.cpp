// The learning-progress analysis on a large edition: from the option menu's
// button to the filled grid model, for each order, and what the model keeps.
//
// The edition has 11,112 questions unless --questions=N gives another size,
// 10,001 of them multiple choice with five statements: 50,005 analysed rows.
// It is laid out as an installed edition and the option pack starts on it as
// it would from Tesserin.
#include "bench/BenchOptions.h"
#include "bench/LargeEdition.h"
#include "optionpack/OpGlobals.h"
#include "optionpack/OpMain.h"
#include "optionpack/frmKaiseki.h"
#include "optionpack/frmOpMENU.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace tesserinop;

namespace {

const QString kPassword = QStringLiteral("bench-pw");

// Tesserin's folder with the large edition as _qiv and TesserinOp below it.
bool layOutInstallation(const QString &root)
{
    QString error;
    if (!writeLargeProgramFolder(root, kPassword, benchQuestionCount(), &error)) {
        std::fprintf(stderr, "large edition: %s\n", qPrintable(error));
        return false;
    }
    QDir dir(root);
    if (!dir.rename(QStringLiteral("_big"), QStringLiteral("_qiv")) ||
        !QFile::rename(root + QStringLiteral("/_qiv/big.ini"), root + QStringLiteral("/_qiv/qiv.ini")))
        return false;
    QFile mainProgram(root + QStringLiteral("/tesserin"));
    if (!mainProgram.open(QIODevice::WriteOnly))
        return false;
    mainProgram.close();
    dir.mkpath(QStringLiteral("tesserinop"));
    setAppPath(root + QStringLiteral("/tesserinop"));
    writeSetting(Key::DbPassword, kPassword);
    writeSetting(Key::NowRunning, QStringLiteral("Qivora過去問題集"));
    return true;
}

void analyse(benchmark::State &state, QRadioButton *frmOpMENU::*order)
{
    frmOpMENU &menu = form<frmOpMENU>();
    (menu.*order)->setChecked(true);
    size_t rows = 0;
    for (auto _ : state) {
        menu.cmdKaiseki->click();
        rows = Forms::loaded<frmKaiseki>()->model()->rows().size();
        state.PauseTiming();
        Forms::unload<frmKaiseki>();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["model_bytes"] = double(rows * sizeof(analysis::Row));
    state.counters["bytes_per_row"] = double(sizeof(analysis::Row));
}

void BM_AnalysisByYear(benchmark::State &state) { analyse(state, &frmOpMENU::optSortNendo); }
void BM_AnalysisBySubject(benchmark::State &state) { analyse(state, &frmOpMENU::optSortKamoku); }
void BM_AnalysisWeakestFirst(benchmark::State &state) { analyse(state, &frmOpMENU::optSortNigate); }
BENCHMARK(BM_AnalysisByYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisBySubject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisWeakestFirst)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!readBenchArguments(argc, argv, 11112))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTemporaryDir root;
    if (!layOutInstallation(root.path()))
        return 1;
    Main();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Forms::clear();
    resetOpGlobals();
    return 0;
}
