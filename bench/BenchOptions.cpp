#include "bench/BenchOptions.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kOption[] = "--questions";

int g_questions = 10000;
int g_defaultQuestions = 10000;

void printHelp()
{
    benchmark::PrintDefaultHelp();
    std::printf("          [--questions=<%d..%d>]   (default %d)\n", kFewestBenchQuestions, kMostBenchQuestions,
                g_defaultQuestions);
}

// A whole number written with digits only, in the accepted range.
bool parseQuestionCount(const char *text, int *count)
{
    const size_t length = std::strlen(text);
    if (length == 0 || length > 7)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    const int n = std::stoi(text);
    if (n < kFewestBenchQuestions || n > kMostBenchQuestions)
        return false;
    *count = n;
    return true;
}

// Takes every --questions argument out of argc/argv; false after a message
// when one of them is not a valid size.
bool takeQuestionCount(int &argc, char **argv)
{
    const size_t optionLength = std::strlen(kOption);
    int kept = argc > 0 ? 1 : 0; // the program's name stays
    bool ok = true;
    for (int i = kept; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strncmp(arg, kOption, optionLength) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        const char *rest = arg + optionLength;
        if (*rest != '=' || !parseQuestionCount(rest + 1, &g_questions)) {
            std::fprintf(stderr, "%s: --questions=N takes a whole number from %d to %d, not \"%s\"\n", argv[0],
                         kFewestBenchQuestions, kMostBenchQuestions, arg);
            ok = false;
        }
    }
    argc = kept;
    return ok;
}

} // namespace

bool readBenchArguments(int &argc, char **argv, int defaultQuestions)
{
    g_defaultQuestions = defaultQuestions;
    g_questions = defaultQuestions;
    if (!takeQuestionCount(argc, argv))
        return false;
    benchmark::Initialize(&argc, argv, printHelp);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    // Every report says the size it was measured at (the library keeps the
    // first value given to a key: a program reads its command line once).
    static bool contextAdded = false;
    if (!contextAdded)
        benchmark::AddCustomContext("questions", std::to_string(g_questions));
    contextAdded = true;
    return true;
}

int benchQuestionCount() { return g_questions; }
