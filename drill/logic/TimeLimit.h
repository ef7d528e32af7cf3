#pragma once
// One tick of a question window's time-limit timer, the same for both
// windows: the count goes up by one; at the limit it starts again from 0;
// the bar shows the count as a share of the limit in single precision.
// A limit of 0 or less is no limit: the count goes on, the bar stays at 0.

struct Tick {
    int elapsed;   // the new count
    int bar;       // the bar as a whole percent (the multiple-choice window's bar)
    float percent; // the same share unrounded (the written window's bar)
    bool reached;  // the count reached the limit on this tick and started again
};
Tick timeLimitTick(int elapsed, double limit);
