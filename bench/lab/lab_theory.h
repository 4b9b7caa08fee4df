// What the lab's theory predicts, worked out beside the runs: where the
// Moser-Veselov equation loses its solution, and the midpoint rule's phase
// error from its modified equation.
#pragma once

#include "lab_runs.h"

// Where the solution near the identity of the discrete Moser-Veselov
// equation of a body with moments I, from omega0, ends as h grows: the
// branch v(h) of
//     w J_i v_i = h m_i / 2 + (J_j - J_k) v_j v_k,  w = sqrt(1 - |v|^2),
// m = I omega0, followed from v = 0 at h = 0 by Newton's method in steps
// of 1e-4. J = I for the plain method (order 2); for the preprocessed
// methods (order 4, 6 or 8) J is the moments they put in the equation,
// which change with h.
enum class BranchEnd {
    fold,  // the Jacobian turns singular (or Newton's method finds no solution)
    pole,  // a modified moment passes through infinity (or stops being positive)
    none,  // the branch reaches the limit given
};
struct MoserVeselovLimit {
    double h;  // the first step past the end; NAN for none
    BranchEnd end;
};
MoserVeselovLimit moserVeselovLimit(const double I[3], const double omega0[3], int order,
                                    double high);

// The midpoint rule's phase error to the time t on the exact motion: it
// keeps 2E and |L|^2, so its modified field f + h^2 f3 + O(h^4) is, along
// the orbit, (1 + h^2 c(y)) f(y), with f3 = f'f'f / 12 - f''(f, f) / 24 and
// c = <f3, f> / |f|^2 (y = L in the body, f(y) = y x I^-1 y). A time t of
// the exact motion is reached about h^2 times the integral of c over
// [0, t] early; this returns that integral (Simpson's rule on the closed
// form).
double midpointPhaseIntegral(const Case& c, double t);
