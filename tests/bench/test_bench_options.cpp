// The benchmarks' shared command line: the size option is taken out of the
// arguments, read as a whole number in the accepted range or refused with a
// message, and everything else goes on to the benchmark library.
#include "bench/BenchOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> args; // after the program's name
    int defaultQuestions;
    bool ok;
    int questions; // when ok
};

TEST(BenchArguments, SizeOptionIsReadOrRefusedAndTheRestGoesToTheLibrary)
{
    const Case cases[] = {
        {{}, 10000, true, 10000},
        {{}, 11112, true, 11112},
        {{"--questions=200"}, 10000, true, 200},
        {{"--questions=100"}, 11112, true, 100},
        {{"--questions=1000000"}, 10000, true, 1000000},
        // The library's own options, before and after the size.
        {{"--benchmark_min_time=0.01", "--questions=250", "--benchmark_filter=x"}, 10000, true, 250},
        // The last size given counts.
        {{"--questions=300", "--questions=400"}, 10000, true, 400},
        // Not a size in the accepted range, written otherwise, or no value.
        {{"--questions=99"}, 10000, false, 0},
        {{"--questions=0"}, 10000, false, 0},
        {{"--questions=1000001"}, 10000, false, 0},
        {{"--questions=99999999999"}, 10000, false, 0},
        {{"--questions=-200"}, 10000, false, 0},
        {{"--questions=+200"}, 10000, false, 0},
        {{"--questions= 200"}, 10000, false, 0},
        {{"--questions=200x"}, 10000, false, 0},
        {{"--questions=2e3"}, 10000, false, 0},
        {{"--questions=abc"}, 10000, false, 0},
        {{"--questions="}, 10000, false, 0},
        {{"--questions"}, 10000, false, 0},
        {{"--questions", "200"}, 10000, false, 0},
        {{"--question=200"}, 10000, false, 0},
        // An option nobody knows.
        {{"--questions=200", "--bogus"}, 10000, false, 0},
    };
    for (const Case &c : cases) {
        std::string trace;
        for (const std::string &a : c.args)
            trace += a + ' ';
        SCOPED_TRACE(trace);
        std::vector<std::string> storage{"bench_test"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char *> argv;
        for (std::string &s : storage)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        int argc = int(storage.size());

        const bool ok = readBenchArguments(argc, argv.data(), c.defaultQuestions);
        EXPECT_EQ(ok, c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(benchQuestionCount(), c.questions);
        // Nothing is left for anyone else: the size and the library's options
        // are taken out, the program's name stays.
        ASSERT_EQ(argc, 1);
        EXPECT_STREQ(argv[0], "bench_test");
    }
}

} // namespace
