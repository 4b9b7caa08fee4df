// Jacobi's elliptic functions for the free box, given the complementary
// modulus k' rather than k: next to the separatrix k' is tiny, and k alone
// (1 - k'^2/2 and less) would have lost it.
#pragma once

#include <cmath>

#include "wide.h"

// sn, cn and dn at one phase u = 2K j + r, |r| <= K: the amplitude is
// am u = j pi + am r, and sn r, cn r >= 0 give am r, so that no digit of it
// is lost however many half-periods j lie before.
struct EllipticPoint {
    double sn;
    double cn;
    double dn;
    double halfPeriods;   // j
    double reducedPhase;  // r
};

// Whether j half-periods turn sn and cn over: j odd. An integer test (a
// double j past 2^53 is even).
inline bool oddHalfPeriods(double j) {
    return std::fabs(j) < 0x1p53 && (static_cast<long long>(j) & 1) != 0;
}

// The quarter-period K(k) = pi / (2 AGM(1, k')), to 106 bits.
Wide quarterPeriod(const Wide& kc);

// What the Landen transformations need of one modulus, worked out once:
// the descending means a_n and c_n (moderate k'), or the ascending moduli
// k'_n (small k'), as many levels as any phase up to K/2 needs.
constexpr int kMostLandenLevels = 12;
struct Landen {
    double kc;
    int levels;
    double a[kMostLandenLevels + 1];  // descending: a_n; ascending: unused
    double c[kMostLandenLevels + 1];  // descending: c_n; ascending: k'_(n+1)
};
Landen landenOf(double kc, const Wide& quarter);

// sn, cn and dn at u, 0 < k' <= 1, each with a small relative error, cn and
// dn next to their smallest values included. `quarter` is K(k).
EllipticPoint ellipticAt(const Wide& u, const Wide& quarter, const Landen& landen);
// The same, the Landen levels worked out for this one call.
EllipticPoint ellipticAt(const Wide& u, const Wide& quarter, double kc);
