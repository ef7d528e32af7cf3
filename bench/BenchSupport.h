#pragma once
// What the window benchmarks share: the large edition laid out in a program
// folder and chosen as the start-up road would, the study menu on it, and a
// main() on the offscreen platform with a settings store of its own.
#include "bench/BenchOptions.h"

#include <QString>

class frmMenu;

// The password of every benchmark database.
QString benchPassword();

// Makes `folder` the program folder: AppPath, the shared globals initialised,
// the benchmark password stored, frmMain registered as the main window.
void useBenchProgramFolder(const QString &folder);

// A program folder with the large edition (_big) of benchQuestionCount()
// questions, 10,000 unless the command line gives another size, built
// once per process in a temporary folder and chosen (EditionCode "big",
// DataPath, DbFileName, ChoiceCount 5, the application title). Returns the
// folder's path.
const QString &largeProgramFolder();

// The study menu on the large edition, loaded and shown.
frmMenu &largeMenu();

// main() of a window benchmark: the command line read (readBenchArguments),
// QApplication on the offscreen platform, a private XDG_CONFIG_HOME, the
// benchmarks run, every window unloaded. Returns 1 for a command line that
// is not understood.
int runWindowBenchmarks(int argc, char **argv);
