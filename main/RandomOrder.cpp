#include "main/RandomOrder.h"

#include <chrono>
#include <memory>
#include <random>

UniformRandom clockSeededRandom()
{
    const auto seed = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    auto engine = std::make_shared<std::mt19937_64>(static_cast<std::mt19937_64::result_type>(seed));
    return [engine]() {
        std::uniform_real_distribution<double> dist(0.0, 1.0);
        return dist(*engine);
    };
}

namespace {

// Int(count * r) for r in [0, 1), kept below count even if a generator
// returns 1.0.
int drawBelow(int count, double r)
{
    if (count <= 1)
        return 0;
    int v = int(double(count) * r);
    if (v >= count)
        v = count - 1;
    if (v < 0)
        v = 0;
    return v;
}

} // namespace

void makeRandomOrder(int recordCount, const RandomOrderTables &tables, const UniformRandom &random,
                     const std::function<void()> &yieldEvents)
{
    const int range = recordCount - 1;
    *tables.range = range;
    const int count = recordCount < 1 ? 1 : recordCount;
    for (int i = 1; i <= kRandomPositions; ++i) {
        int draws = 0;
        int offset;
        do {
            offset = drawBelow(count, random());
            ++draws;
            if (yieldEvents)
                yieldEvents();
            // With a single row every draw is 0; further draws could never
            // differ from the neighbour, so the position is settled at once.
        } while (i >= 2 && count > 1 && offset == tables.order[i - 1] && draws < kNeighbourDrawLimit);
        tables.order[i] = offset;
        tables.edaNo[i] = drawBelow(kRandomStatementCount, random()) + 1;
    }
    *tables.pos = kRandomStartPos;
}
