#pragma once
// The command line every benchmark program shares: --questions=N sets the
// size of its work (the questions of its edition, or the cards and look-ups
// of the option pack's benchmarks), the rest belongs to the benchmark
// library. A small size lets a program be run through quickly, as the test
// suite does, to show that every benchmark still works.

// The sizes --questions accepts.
inline constexpr int kFewestBenchQuestions = 100;
inline constexpr int kMostBenchQuestions = 1000000;

// Reads the arguments before anything else runs: --questions=N (else
// defaultQuestions), then the benchmark library's own options, which it
// takes out of argc/argv. --help lists both and ends the program. Returns
// false, after a message on standard error, when an argument is not
// understood or the size is not a whole number in the accepted range.
bool readBenchArguments(int &argc, char **argv, int defaultQuestions = 10000);

// The size read (10,000 before readBenchArguments).
int benchQuestionCount();
