#pragma once
// The random question order: for positions 1 to 2000 a record offset from the
// first row of the working set and a statement number 1 to 5. Built afresh on
// every start of a question set; the question windows walk it from the middle
// (position 1000) in both directions.
#include <functional>

constexpr int kRandomPositions = 2000;   // positions 1..2000; 0 is never written
constexpr int kRandomStartPos = 1000;    // where the walk starts
constexpr int kNeighbourDrawLimit = 100; // draws per position to avoid repeating its neighbour
constexpr int kRandomStatementCount = 5; // statement numbers 1..5, whatever the edition uses

// A uniform random number in [0, 1).
using UniformRandom = std::function<double()>;

// A generator seeded from the clock.
UniformRandom clockSeededRandom();

struct RandomOrderTables {
    int *order; // kRandomPositions + 1 entries
    int *edaNo; // kRandomPositions + 1 entries
    int *range; // largest offset: recordCount - 1
    int *pos;   // set to kRandomStartPos
};

// Fills the tables for a set of recordCount rows. Each position draws an
// offset in 0..recordCount-1 and draws again (up to kNeighbourDrawLimit draws
// in all) while it repeats the previous position's offset; position 1 keeps
// its first draw. yieldEvents runs after every draw (pending window events);
// it may be empty.
void makeRandomOrder(int recordCount, const RandomOrderTables &tables, const UniformRandom &random,
                     const std::function<void()> &yieldEvents);
