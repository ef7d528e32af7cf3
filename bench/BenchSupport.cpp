/*
 * Builds the large benchmark edition once per process, points the program's globals at it, and
 * offers the study menu on it plus a shared main for the window benchmarks. largeProgramFolder
 * does all setup inside a static lambda, so only its first call writes files and sets the globals;
 * largeMenu calls it first so the menu form is created on that edition. runWindowBenchmarks reads
 * the command line before QApplication exists and sets the platform and config home before it is
 * constructed.
 */
#include "bench/BenchSupport.h"

#include "bench/LargeEdition.h"
#include "main/Globals.h"
#include "main/frmMain.h"
#include "main/frmMenu.h"
#include "platform/AppTitle.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "platform/SettingKeys.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tesserin;

QString benchPassword() { return QStringLiteral("bench"); }

void useBenchProgramFolder(const QString &folder)
{
    setAppPath(folder);
    InitGlobals();
    writeSetting(Key::DbPassword, benchPassword());
    Forms::registerMainWindow<frmMain>();
}

const QString &largeProgramFolder()
{
    // Static, so the folder and its files last until the process ends.
    static QTemporaryDir folder;
    static const QString path = [] {
        QString error;
        if (!writeLargeProgramFolder(folder.path(), benchPassword(), benchQuestionCount(), &error))
            qFatal("cannot build the large edition: %s", qPrintable(error));
        useBenchProgramFolder(folder.path());
        EditionCode = QStringLiteral("big");
        EditionTitle = QStringLiteral("Benchmark Edition");
        setAppTitle(EditionTitle);
        DataPath = AppPath() + QStringLiteral("\\_big");
        DbFileName = QStringLiteral("\\big.db");
        ChoiceCount = 5;
        return folder.path();
    }();
    return path;
}

frmMenu &largeMenu()
{
    largeProgramFolder();
    frmMenu &menu = form<frmMenu>();
    menu.Show();
    return menu;
}

int runWindowBenchmarks(int argc, char **argv)
{
    if (!readBenchArguments(argc, argv))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings store of the benchmark's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Windows are unloaded while the QApplication still exists.
    Forms::clear();
    return 0;
}
