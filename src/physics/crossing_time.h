// Where a quantity sampled at the steps crosses zero between two of them.
//
// On [t0, t0 + h] the cubic Hermite polynomial through the two values f0, f1
// and the two derivatives d0, d1 matches a smooth f to O(h^4), so its zero is
// off by O(h^4 f''''/f'). The straight line through f0 and f1 alone is off by
// O(h^2 f''/f'): at h = 0.1 on the flip of I = (3, 5, 9) the exact motion
// itself reads 1.4e-6 late that way, more than a fourth-order method's error.
#pragma once

// The zero of the cubic through (t0, f0, d0) and (t0 + h, f1, d1), where f0
// and f1 differ in sign (or one is 0): Newton's method from the linear
// reading, kept inside the bracket by bisection.
double hermiteZero(double t0, double h, double f0, double d0, double f1, double d1);
