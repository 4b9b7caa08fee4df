// Jacobi's elliptic functions with a small relative error everywhere.
//
// Reduction. sn and cn change sign over a half-period 2K and dn does not:
// with u = 2K j + r, |r| <= K, sn u = (-1)^j sn r, cn u = (-1)^j cn r,
// dn u = dn r and am u = j pi + am r. u, K and r are double-doubles, so r
// keeps every digit however many periods u spans.
//
// Quarter-period shift. Past K/2 the functions are taken from w = K - |r|:
//     sn(K - w) = cn w / dn w,  cn(K - w) = k' sn w / dn w,  dn(K - w) = k' / dn w,
// so cn and dn come out small by a factor k' instead of by cancellation.
// What remains is 0 <= w <= K/2, where cn w >= sqrt(k' / (1 + k')) and
// dn w >= sqrt(k').
//
// Moderate k' (at least 1/8): the descending Landen transformation, in
// Gauss's arithmetic-geometric mean form (Abramowitz and Stegun 16.4):
// a0 = 1, b0 = k', c0 = k; a(n+1) = (a + b) / 2, b(n+1) = sqrt(a b),
// c(n+1) = c^2 / (4 a(n+1)); then phi_N = 2^N a_N w and, going back,
// phi(n-1) = (phi_n + asin(c_n / a_n sin phi_n)) / 2; sn = sin phi_0,
// cn = cos phi_0, dn = sqrt(cn^2 + k'^2 sn^2), a sum of two squares.
//
// Small k' (next to the separatrix): the ascending Landen transformation
// (A and S 16.14) takes k to k2 = 2 sqrt(k) / (1 + k), k2' = (1 - k)/(1 + k)
// = k'^2 / (1 + k)^2, and, with v = w / (1 + k2'),
//     sn(w, k) = (1 + k2') sn v cn v / dn v,
//     cn(w, k) = (1 + k2') / k2^2 (dn^2 v - k2') / dn v,
//     dn(w, k) = (1 - k2') / k2^2 (dn^2 v + k2') / dn v,
// the functions on the right taken at k2. k' squares at every step; once it
// is below 1e-12, sn, cn and dn are tanh, sech and sech to within
// k'^2 cosh^2 v < 1e-18. For w <= K/2, dn^2 v is at least sqrt(k2'), far
// above k2', so the difference in cn loses nothing.
//
// Either transformation's moduli depend on k' alone: landenOf works them
// out once for a motion, and each point only runs the levels.
#include "jacobi.h"

#include <cmath>

namespace {

// sn, cn, dn for moderate k', |w| <= K/2.
EllipticPoint descending(double w, const Landen& landen) {
    const int levels = landen.levels;
    const double* a = landen.a;
    const double* c = landen.c;
    double phi = std::ldexp(a[levels] * w, levels);
    for (int n = levels; n > 0; --n) {
        phi = 0.5 * (phi + std::asin(c[n] / a[n] * std::sin(phi)));
    }
    const double sn = std::sin(phi);
    const double cn = std::cos(phi);
    const double kc = landen.kc;
    return {sn, cn, std::sqrt(cn * cn + kc * kc * sn * sn), 0.0, w};
}

// sn, cn, dn for small k', 0 <= w <= K/2.
EllipticPoint ascending(double w, const Landen& landen) {
    double v = w;
    for (int n = 0; n < landen.levels; ++n) {
        v /= 1.0 + landen.c[n];
    }
    // tanh v and sech v from one exponential, e = exp(-v):
    // tanh v = (1 - e^2) / (1 + e^2) and sech v = 2 e / (1 + e^2). For a small v
    // 1 - e^2 = -x (2 + x) from x = e - 1 = expm1(-v); for a large one e
    // itself, which 1 + x would have lost.
    double e = 0.0;
    double oneLessSquare = 0.0;
    if (v < 0.5) {
        const double x = std::expm1(-v);
        e = 1.0 + x;
        oneLessSquare = -x * (2.0 + x);
    } else {
        e = std::exp(-v);
        oneLessSquare = 1.0 - e * e;
    }
    const double over = 1.0 / (1.0 + e * e);
    double sn = oneLessSquare * over;
    double cn = 2.0 * e * over;
    double dn = cn;
    for (int n = landen.levels - 1; n >= 0; --n) {
        const double k2c = landen.c[n];
        const double k2squared = (1.0 - k2c) * (1.0 + k2c);
        const double dn2 = dn * dn;
        const double s = (1.0 + k2c) * sn * cn / dn;
        const double c = (1.0 + k2c) / k2squared * (dn2 - k2c) / dn;
        dn = (1.0 - k2c) / k2squared * (dn2 + k2c) / dn;
        sn = s;
        cn = c;
    }
    return {sn, cn, dn, 0.0, w};
}

// sn, cn, dn for |w| <= K/2; sn is odd in w, cn and dn even.
EllipticPoint nearZero(double w, const Landen& landen) {
    EllipticPoint p =
        landen.kc >= 0.125 ? descending(std::fabs(w), landen) : ascending(std::fabs(w), landen);
    if (w < 0.0) {
        p.sn = -p.sn;
        p.reducedPhase = -p.reducedPhase;
    }
    return p;
}

}  // namespace

Wide quarterPeriod(const Wide& kc) {
    Wide a = wide(1.0);
    Wide b = kc;
    // Until a and b agree in all their 106 bits, not only in their high
    // parts: the step after that would change nothing a double-double holds.
    for (int n = 0; n < 40 && std::fabs((a - b).hi) > 0x1p-104 * a.hi; ++n) {
        const Wide next = (a + b) * wide(0.5);
        b = sqrt(a * b);
        a = next;
    }
    return widePi() / (wide(2.0) * a);
}

Landen landenOf(double kc, const Wide& quarter) {
    Landen landen{};
    landen.kc = kc;
    if (kc >= 0.125) {
        double* a = landen.a;
        double* c = landen.c;
        a[0] = 1.0;
        double b = kc;
        c[0] = std::sqrt((1.0 - kc) * (1.0 + kc));
        int levels = 0;
        while (levels < kMostLandenLevels && c[levels] > 1e-17 * a[levels]) {
            a[levels + 1] = 0.5 * (a[levels] + b);
            b = std::sqrt(a[levels] * b);
            c[levels + 1] = c[levels] * c[levels] / (4.0 * a[levels + 1]);
            ++levels;
        }
        landen.levels = levels;
        return landen;
    }
    // Down to where the k' = 0 limit is exact to rounding for every phase up
    // to K/2: k'^2 cosh^2 v < 1e-18 (a k' of 1e-12 alone is not small enough
    // once cosh v is large). A smaller phase could stop sooner; a level more
    // than it needs changes nothing.
    int levels = 0;
    double v = 0.5 * quarter.hi;
    while (levels < kMostLandenLevels && (kc > 1e-12 || kc * std::cosh(v) > 1e-9)) {
        const double k = std::sqrt((1.0 - kc) * (1.0 + kc));
        kc = kc * kc / ((1.0 + k) * (1.0 + k));
        landen.c[levels++] = kc;
        v /= 1.0 + kc;
    }
    landen.levels = levels;
    return landen;
}

EllipticPoint ellipticAt(const Wide& u, const Wide& quarter, double kc) {
    return ellipticAt(u, quarter, landenOf(kc, quarter));
}

EllipticPoint ellipticAt(const Wide& u, const Wide& quarter, const Landen& landen) {
    const Wide period = quarter * wide(2.0);
    const double turns = std::nearbyint(u.hi / period.hi);
    const Wide r = u - period * wide(turns);
    const double size = std::fabs(r.hi);
    EllipticPoint p{};
    if (size <= 0.5 * quarter.hi) {
        p = nearZero(toDouble(r), landen);
    } else {
        const Wide w = quarter - (r.hi < 0.0 ? -r : r);
        const EllipticPoint q = nearZero(toDouble(w), landen);
        const double sign = r.hi < 0.0 ? -1.0 : 1.0;
        const double kc = landen.kc;
        p.sn = sign * q.cn / q.dn;
        p.cn = kc * q.sn / q.dn;
        p.dn = kc / q.dn;
    }
    p.reducedPhase = toDouble(r);
    if (oddHalfPeriods(turns)) {
        p.sn = -p.sn;
        p.cn = -p.cn;
    }
    p.halfPeriods = turns;
    return p;
}
