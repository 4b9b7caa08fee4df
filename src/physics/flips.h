// The flip: the middle axis turning over. One rule for every count, curve
// and word about flips (see flips.cpp).
#pragma once

// How far along L the middle axis must come, on each side, for its swing to
// be a turning over: 1 / sqrt 2, L within 45 degrees of that axis's end.
constexpr double kFlipShare = 0.70710678118654752440;

// The body axes from the smallest moment to the largest, in `order`; of two
// equal moments the lower axis first. Every tool that names the largest, the
// middle or the smallest axis takes them from here.
void axesByMoment(const double moments[3], int order[3]);
// The body axis of the middle moment, or -1 when two moments are equal
// (a symmetric top, or a cube: no axis is the middle one).
int middleAxisOf(const double moments[3]);

// The largest share of |L| the middle axis reaches along the polhode of
// these invariants, 0 to 1 (1 on the separatrix); 0 without a middle axis.
double middleShareReach(const double moments[3], double twiceEnergy, double momentumSquared);

// The count of flips along a motion, fed the middle axis's share of L,
// L_m / |L|, one value after another. A flip's time, where it is wanted, is
// that of the last zero of L_m before it completes (found between two
// samples by hermiteZero in crossing_time.h and kept in lastZero).
struct FlipCount {
    int side = 0;  // +1 or -1: the end of the middle axis L came near last; 0 before
    int flips = 0;
    double firstFlip = 0.0;  // the first flip's time, when flips > 0
    double lastZero = 0.0;   // the latest zero of L_m, kept by the caller
};
// True when this share completes a flip: it lies beyond kFlipShare on the
// side opposite the one L last came near.
bool countFlip(FlipCount& count, double share);
