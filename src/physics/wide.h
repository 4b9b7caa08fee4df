// Double-double numbers: an unevaluated sum hi + lo of two doubles, with
// about 106 bits of mantissa. The exact motion keeps its phase, its rates
// and its periods in them, so that a phase of hundreds of radians still
// has every digit a double can show once it is reduced to one period.
//
// The arithmetic rests on two error-free transformations: a + b = s + e
// (Knuth's two-sum) and a * b = p + e (one fused multiply-add gives e
// exactly). Each operation below is correct to a few units in 2^-104, and,
// since std::fma is correctly rounded everywhere, gives the same bits on
// every machine.
#pragma once

#include <cmath>

struct Wide {
    double hi;
    double lo;
};

// The double d, exactly.
inline Wide wide(double d) { return {d, 0.0}; }

// The double nearest hi + lo.
inline double toDouble(const Wide& x) { return x.hi + x.lo; }

// The sum, the difference and the product are defined here, inline: the
// exact motion's phase takes several at every point.

// a + b = s + e exactly, for any two doubles.
inline Wide twoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    const double e = (a - (s - v)) + (b - v);
    return {s, e};
}

// a + b = s + e exactly, when |a| >= |b| or a is 0.
inline Wide quickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a * b, exactly, for two doubles.
inline Wide exactProduct(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

inline Wide operator+(const Wide& a, const Wide& b) {
    const Wide s = twoSum(a.hi, b.hi);
    const Wide t = twoSum(a.lo, b.lo);
    const Wide r = quickTwoSum(s.hi, s.lo + t.hi);
    return quickTwoSum(r.hi, r.lo + t.lo);
}

inline Wide operator-(const Wide& a) { return {-a.hi, -a.lo}; }

inline Wide operator-(const Wide& a, const Wide& b) { return a + (-b); }

inline Wide operator*(const Wide& a, const Wide& b) {
    const Wide p = exactProduct(a.hi, b.hi);
    return quickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Wide operator/(const Wide& a, const Wide& b);
Wide sqrt(const Wide& a);

// pi to 106 bits.
Wide widePi();
