// The flip, or the tennis racket's turning over, in one rule.
//
// Seen from the body, L moves on the sphere |L| = const along a polhode,
// which circles either the axis of the smallest moment or that of the
// largest. Along any such polhode the middle axis's share of L, L_m / |L|,
// swings between +M and -M and passes through zero, so a change of sign,
// or a swing past a fixed share such as 1/2, happens in every wobble too: a
// plate spun about its longest side swings the middle axis's share between
// -0.59 and +0.59 without ever turning over. What tells a flip is where L
// goes: it turns over when L comes nearer the middle axis than any other,
// first to one of its ends and then to the other. At the swing's end the
// third component is zero, L = (sqrt(1 - M^2), M, 0) on the wobble's own
// axis and the middle one, so L is nearer the middle axis iff M > 1/sqrt 2.
// The count therefore uses that share with hysteresis: a flip is the share
// going from beyond +1/sqrt 2 to beyond -1/sqrt 2, or back.
//
// The reach M follows from the invariants. With D = |L|^2 / 2E, the polhode
// circles the smallest axis when D < I_m, and at L_l = 0
//     M^2 = (1/I_s - 1/D) / (1/I_s - 1/I_m),
// and circles the largest when D > I_m, at L_s = 0
//     M^2 = (1/D - 1/I_l) / (1/I_m - 1/I_l);
// on the separatrix, D = I_m, M = 1: L leaves one end of the middle axis
// and creeps to the other, turning over once. So a motion flips iff M >
// 1/sqrt 2, that is iff D lies between the harmonic means of I_s and I_m
// and of I_m and I_l. A symmetric top has no middle axis: its L circles the
// symmetry axis at a steady angle (precession), and nothing turns over.
#include "flips.h"

#include <algorithm>
#include <cmath>

void axesByMoment(const double moments[3], int order[3]) {
    for (int i = 0; i < 3; ++i) {
        order[i] = i;
    }
    std::stable_sort(order, order + 3, [&](int a, int b) { return moments[a] < moments[b]; });
}

int middleAxisOf(const double moments[3]) {
    int order[3];
    axesByMoment(moments, order);
    const bool distinct =
        moments[order[0]] < moments[order[1]] && moments[order[1]] < moments[order[2]];
    return distinct ? order[1] : -1;
}

double middleShareReach(const double moments[3], double twiceEnergy, double momentumSquared) {
    const int m = middleAxisOf(moments);
    if (m < 0 || !(twiceEnergy > 0.0) || !(momentumSquared > 0.0)) {
        return 0.0;
    }
    const double least = std::min({moments[0], moments[1], moments[2]});
    const double most = std::max({moments[0], moments[1], moments[2]});
    const double inverseD = twiceEnergy / momentumSquared;
    const double inverseM = 1.0 / moments[m];
    const double squared = inverseD > inverseM ? (1.0 / least - inverseD) / (1.0 / least - inverseM)
                                               : (inverseD - 1.0 / most) / (inverseM - 1.0 / most);
    return std::sqrt(std::clamp(squared, 0.0, 1.0));
}

bool countFlip(FlipCount& count, double share) {
    const int side = share > kFlipShare ? 1 : (share < -kFlipShare ? -1 : 0);
    if (side == 0 || side == count.side) {
        return false;
    }
    const bool flipped = count.side != 0;
    count.side = side;
    if (flipped && count.flips == 0) {
        count.firstFlip = count.lastZero;
    }
    count.flips += flipped ? 1 : 0;
    return flipped;
}
