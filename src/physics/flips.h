// Flips: the box turning over about its middle axis. A flip is the watched
// axis's share of L, L_m / |L|, going from beyond +1/2 to beyond -1/2 or
// back; a swing about zero that never reaches half of |L| on the other side
// is none. Its time is that of the last zero of L_m before it completes,
// found between two samples on the cubic through both values and both
// slopes (the slopes from Euler's equations, I_m omega_m'): hermiteZero in
// crossing_time.h.
#pragma once

#include "crossing_time.h"

// The flips seen so far, sample by sample.
struct FlipCount {
    int flips = 0;
    double firstFlip = 0.0;  // the first flip's time, when flips > 0
    int side = 0;            // +1 or -1 once the share has passed +-1/2, else 0
    double lastZero = 0.0;   // the latest zero of L_m
};

// Takes one sample's share of L; lastZero must already hold the latest
// zero up to this sample.
void countFlip(FlipCount& count, double share);
