// The random question order: neighbour rule, ranges, start position.
#include "main/RandomOrder.h"

#include <gtest/gtest.h>
#include <array>
#include <set>

namespace {

struct Tables {
    std::array<int, kRandomPositions + 1> order{};
    std::array<int, kRandomPositions + 1> edaNo{};
    int range = -99;
    int pos = -99;
    RandomOrderTables refs() { return {order.data(), edaNo.data(), &range, &pos}; }
};

// A scripted source: plays the given values in turn, then repeats the last.
UniformRandom scripted(std::vector<double> values)
{
    auto state = std::make_shared<std::pair<std::vector<double>, size_t>>(std::move(values), 0);
    return [state]() {
        auto &[v, i] = *state;
        const double r = v[std::min(i, v.size() - 1)];
        ++i;
        return r;
    };
}

} // namespace

TEST(RandomOrder, SizesOneTwoAndMany)
{
    for (int rows : {1, 2, 3, 7, 500, 10000}) {
        Tables t;
        t.order[0] = -7;
        t.edaNo[0] = -7;
        int yields = 0;
        makeRandomOrder(rows, t.refs(), clockSeededRandom(), [&] { ++yields; });
        SCOPED_TRACE(rows);
        EXPECT_EQ(t.range, rows - 1);
        EXPECT_EQ(t.pos, 1000);
        EXPECT_EQ(t.order[0], -7) << "position 0 is never written";
        EXPECT_EQ(t.edaNo[0], -7);
        EXPECT_GE(yields, kRandomPositions) << "events run after every draw";
        std::set<int> seen;
        for (int i = 1; i <= kRandomPositions; ++i) {
            ASSERT_GE(t.order[i], 0);
            ASSERT_LE(t.order[i], rows - 1);
            ASSERT_GE(t.edaNo[i], 1);
            ASSERT_LE(t.edaNo[i], 5);
            if (rows >= 2 && i >= 2) {
                ASSERT_NE(t.order[i], t.order[i - 1]) << "neighbours differ at " << i;
            }
            seen.insert(t.order[i]);
        }
        if (rows == 2) {
            for (int i = 2; i <= kRandomPositions; ++i)
                ASSERT_EQ(t.order[i], 1 - t.order[i - 1]) << "two rows alternate";
        }
        if (rows <= 7) {
            // Every row, the first one included, turns up in 2000 draws.
            EXPECT_TRUE(seen.count(0));
            EXPECT_EQ(int(seen.size()), rows);
        }
    }
}

TEST(RandomOrder, StatementNumbersCoverOneToFive)
{
    Tables t;
    makeRandomOrder(50, t.refs(), clockSeededRandom(), {});
    std::set<int> eda(t.edaNo.begin() + 1, t.edaNo.end());
    EXPECT_EQ(eda, (std::set<int>{1, 2, 3, 4, 5}));
}

// A source that keeps repeating the neighbour's offset: the position gives up
// after 100 draws in all and keeps the repeat; a value of 1.0 stays in range.
TEST(RandomOrder, NeighbourRuleGivesUpAfterOneHundredDraws)
{
    Tables t;
    int draws = 0;
    UniformRandom always = [&] {
        ++draws;
        return 0.0;
    };
    makeRandomOrder(4, t.refs(), always, {});
    for (int i = 1; i <= kRandomPositions; ++i) {
        ASSERT_EQ(t.order[i], 0);
        ASSERT_EQ(t.edaNo[i], 1);
    }
    // position 1: one offset draw; positions 2..2000: 100 each; plus one
    // statement draw per position.
    EXPECT_EQ(draws, 1 + 1999 * 100 + kRandomPositions);

    Tables top;
    makeRandomOrder(3, top.refs(), scripted({1.0}), {});
    EXPECT_EQ(top.order[1], 2);
    EXPECT_EQ(top.edaNo[1], 5);

    // A repeat redrawn once: offsets 0 (pos 1), 0 again -> redraw -> 2 (pos 2).
    Tables re;
    makeRandomOrder(3, re.refs(), scripted({0.0, 0.5, 0.1, 0.9, 0.5}), {});
    EXPECT_EQ(re.order[1], 0);
    EXPECT_EQ(re.edaNo[1], 3);
    EXPECT_EQ(re.order[2], 2);
    EXPECT_EQ(re.edaNo[2], 3);
}

TEST(RandomOrder, SingleRowIsAllZero)
{
    Tables t;
    makeRandomOrder(1, t.refs(), clockSeededRandom(), {});
    for (int i = 1; i <= kRandomPositions; ++i)
        ASSERT_EQ(t.order[i], 0);
    EXPECT_EQ(t.range, 0);
    EXPECT_EQ(t.pos, 1000);
}
