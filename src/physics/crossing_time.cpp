// With s = (t - t0) / h in [0, 1], the cubic is
//     p(s) = (2s^3 - 3s^2 + 1) f0 + (s^3 - 2s^2 + s) h d0
//          + (3s^2 - 2s^3) f1 + (s^3 - s^2) h d1,
// p(0) = f0, p(1) = f1, p'(0) = h d0, p'(1) = h d1.
#include "crossing_time.h"

#include <cmath>

namespace {

struct Cubic {
    double f0, g0, f1, g1;  // values and derivatives in s (g = h d)
    [[nodiscard]] double at(double s) const {
        const double s2 = s * s;
        const double s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * f0 + (s3 - 2 * s2 + s) * g0 + (3 * s2 - 2 * s3) * f1 +
               (s3 - s2) * g1;
    }
    [[nodiscard]] double slope(double s) const {
        const double s2 = s * s;
        return (6 * s2 - 6 * s) * (f0 - f1) + (3 * s2 - 4 * s + 1) * g0 + (3 * s2 - 2 * s) * g1;
    }
};

}  // namespace

double hermiteZero(double t0, double h, double f0, double d0, double f1, double d1) {
    if (f0 == 0) {
        return t0;
    }
    if (f1 == 0) {
        return t0 + h;
    }
    const Cubic p{f0, h * d0, f1, h * d1};
    double low = 0;
    double high = 1;  // p(low) has f0's sign, p(high) f1's
    double s = f0 / (f0 - f1);
    for (int i = 0; i < 100; ++i) {
        const double value = p.at(s);
        if (value == 0) {
            break;
        }
        ((value > 0) == (f0 > 0) ? low : high) = s;
        const double slope = p.slope(s);
        double next = slope != 0 ? s - value / slope : low;
        if (!(next > low && next < high)) {
            next = 0.5 * (low + high);
        }
        if (std::fabs(next - s) <= 1e-17) {
            s = next;
            break;
        }
        s = next;
    }
    return t0 + h * s;
}
