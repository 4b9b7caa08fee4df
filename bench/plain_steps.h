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

// The engines' semi-implicit Euler step: omega by explicit Euler, then q by
// Euler with the new omega, normalised; without the gyroscopic term omega
// stays as it is.
void plainEngine(const double c[3], double h, double w[3], double q[4]);
void plainEngineNoGyro(double h, const double w[3], double q[4]);
// The engines' implicit step: one Newton step on backward Euler for omega,
// its 3 x 3 system solved by the adjugate, then q as in plainEngine.
void plainEngineImplicit(const double I[3], double h, double w[3], double q[4]);
// Munthe-Kaas RK4 on the attitude with L in the scene held fixed (L given),
// omega from R^T L at the end.
void plainRkmk4(const double I[3], const double L[3], double h, double w[3], double q[4]);
// The symmetric + rotation splitting R(h/2) S(h) R(h/2) with the smallest
// moment on axis a and the largest on axis c; k = (1/I_a - 1/I_b,
// 1/I_c - 1/I_b) and turn = (h, cos, sin of h |I omega| / (2 I_b)), which a
// run fixes.
template <int a, int c>
void plainSymmetricRotation(const double I[3], const double k[2], const double turn[3], double w[3],
                            double q[4]);
// Yoshida's triple jump of that splitting: outer, inner, outer sub-steps,
// each with its own (h, cos, sin).
template <int a, int c>
void plainTripleJump(const double I[3], const double k[2], const double outer[3],
                     const double inner[3], double w[3], double q[4]);

extern template void plainSymmetricRotation<0, 2>(const double*, const double*, const double*,
                                                  double*, double*);
extern template void plainTripleJump<0, 2>(const double*, const double*, const double*,
                                           const double*, double*, double*);
extern template void plainSplit<0, 1, 2>(const double*, double, double*, double*);
extern template void plainSplit<0, 2, 1>(const double*, double, double*, double*);
extern template void plainSplit<1, 0, 2>(const double*, double, double*, double*);
extern template void plainSplit<1, 2, 0>(const double*, double, double*, double*);
extern template void plainSplit<2, 0, 1>(const double*, double, double*, double*);
extern template void plainSplit<2, 1, 0>(const double*, double, double*, double*);
