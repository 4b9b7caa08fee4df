// Double-double arithmetic (Dekker 1971, Knuth TAOCP 4.2.2; the forms of
// Hida, Li and Bailey's library): the quotient and the root (the sum, the
// difference and the product are inline in wide.h).
#include "wide.h"

#include <cmath>

// One correction of the double quotient: q + (a - q b) / b.
Wide operator/(const Wide& a, const Wide& b) {
    const double q1 = a.hi / b.hi;
    const Wide r = a - b * wide(q1);
    const double q2 = r.hi / b.hi;
    const Wide s = r - b * wide(q2);
    const double q3 = s.hi / b.hi;
    return quickTwoSum(q1, q2) + wide(q3);
}

// One Newton step from the double root: x + (a - x^2) / (2 x).
Wide sqrt(const Wide& a) {
    if (a.hi <= 0.0) {
        return wide(0.0);
    }
    const double x = std::sqrt(a.hi);
    const Wide residual = a - exactProduct(x, x);
    return quickTwoSum(x, residual.hi / (2.0 * x));
}

Wide widePi() { return {3.141592653589793116e+00, 1.224646799147353207e-16}; }
