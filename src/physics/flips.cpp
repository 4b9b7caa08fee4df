// Flips and the cubic that times them.
#include "flips.h"

// On u = s / h in [0, 1] the Hermite basis is
//     p(u) = (2u^3 - 3u^2 + 1) f0 + (u^3 - 2u^2 + u) h d0
//          + (-2u^3 + 3u^2) f1 + (u^3 - u^2) h d1,
// which takes f0 and f1 at the ends, of opposite signs, so it has a zero
// between them; bisection finds it to the last bit of u.
double hermiteZero(double f0, double d0, double f1, double d1, double h) {
    const auto at = [&](double u) {
        const double u2 = u * u;
        const double u3 = u2 * u;
        return (2 * u3 - 3 * u2 + 1) * f0 + (u3 - 2 * u2 + u) * h * d0 + (-2 * u3 + 3 * u2) * f1 +
               (u3 - u2) * h * d1;
    };
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        ((at(mid) > 0) == (f0 > 0) ? low : high) = mid;
    }
    return 0.5 * (low + high) * h;
}

void countFlip(FlipCount& count, double share) {
    const int now = share > 0.5 ? 1 : (share < -0.5 ? -1 : 0);
    if (now == 0 || now == count.side) {
        return;
    }
    if (count.side != 0) {
        if (count.flips == 0) {
            count.firstFlip = count.lastZero;
        }
        ++count.flips;
    }
    count.side = now;
}
