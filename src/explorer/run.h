// The explorer's run: whether the motion runs, at what speed, and the clock
// that paces it.
#pragma once

struct Run {
    double speed = 1.0;      // time units a second
    double lastClock = 0.0;  // seconds, when the last frame was drawn
    double owed = 0.0;       // time units the clock asks for and no step has taken
    bool running = false;
    bool slowed = false;  // the last frame took fewer steps than it owed
};

// pacing.cpp: how many steps a frame takes when `elapsed` seconds of the
// clock have passed at `speed` time units a second with `owed` still owed;
// at most `most`, and what is left owed after them (never more than one
// step once the most was taken: a slow frame slows the motion down).
struct Pace {
    long steps;
    double owed;
    bool slowed;
};
Pace paceFrame(double elapsed, double speed, double owed, double h, long most);
// The seconds of a steady clock.
double clockSeconds();
