// Each method's step as one would write it by hand for speed: the same
// equations as the steppers', fused in one function on bare numbers, no
// body, state or stepper around them. The benchmark sets each stepper
// beside its plain step, in instructions and in time.
//
// I holds the principal moments, c the coefficients of Euler's equations
// (I2 - I3) / I1 and cyclically, w the body rate and q the attitude as
// (w, x, y, z).
#pragma once

// Classical RK4 on omega, the attitude by RK4 with omega at the midpoint
// from the cubic through both ends; q normalised.
void plainRk4(const double c[3], double h, double w[3], double q[4]);
// Explicit Euler on omega and q, q normalised.
void plainEuler(const double c[3], double h, double w[3], double q[4]);
// The implicit midpoint rule, its fixed point iterated to round-off, then
// the Cayley turn of q.
void plainMidpoint(const double c[3], double h, double w[3], double q[4]);
// Strang splitting into the exact turns about the axes a, b, c (0-based),
// a outermost: one sine and cosine of the half angle per turn.
template <int a, int b, int c>
void plainSplit(const double I[3], double h, double w[3], double q[4]);
// The discrete Moser-Veselov step with the moments J in its equation (the
// body's own, or the preprocessed methods' modified ones); I the body's.
void plainMoserVeselov(const double J[3], const double I[3], double h, double w[3], double q[4]);

extern template void plainSplit<0, 1, 2>(const double*, double, double*, double*);
extern template void plainSplit<0, 2, 1>(const double*, double, double*, double*);
extern template void plainSplit<1, 0, 2>(const double*, double, double*, double*);
extern template void plainSplit<1, 2, 0>(const double*, double, double*, double*);
extern template void plainSplit<2, 0, 1>(const double*, double, double*, double*);
extern template void plainSplit<2, 1, 0>(const double*, double, double*, double*);
