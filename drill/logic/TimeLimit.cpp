/*
 * Advances the count by one, wraps it to 0 at the limit and turns it into a clamped bar share.
 */
#include "drill/logic/TimeLimit.h"

#include <algorithm>

Tick timeLimitTick(int elapsed, double limit)
{
    ++elapsed;
    if (!(limit > 0))
        return {elapsed, 0, 0.0f, false};
    const bool reached = elapsed >= limit;
    if (reached)
        elapsed = 0;
    const float percent = float(std::clamp(elapsed / limit * 100.0, 0.0, 100.0));
    return {elapsed, int(percent), percent, reached};
}
