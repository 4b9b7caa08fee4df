// What the lab's theory predicts, worked out beside the runs: where the
// Moser-Veselov equation loses its solution, and the midpoint rule's phase
// error from its modified equation.
#pragma once

#include "lab_runs.h"

// The step at which the discrete Moser-Veselov equation of a body with
// moments I, from omega0, loses its solution near the identity: the branch
// v(h) of
//     w I_i v_i = h m_i / 2 + (I_j - I_k) v_j v_k,  w = sqrt(1 - |v|^2),
// followed from v = 0 at h = 0 by Newton's method in steps of 1e-4, folds
// where its Jacobian turns singular. NAN if none below `high`.
double moserVeselovFold(const double I[3], const double omega0[3], double high);

// The midpoint rule's phase error to the time t on the exact motion: it
// keeps 2E and |L|^2, so its modified field f + h^2 f3 + O(h^4) is, along
// the orbit, (1 + h^2 c(y)) f(y), with f3 = f'f'f / 12 - f''(f, f) / 24 and
// c = <f3, f> / |f|^2 (y = L in the body, f(y) = y x I^-1 y). A time t of
// the exact motion is reached about h^2 times the integral of c over
// [0, t] early; this returns that integral (Simpson's rule on the closed
// form).
double midpointPhaseIntegral(const Case& c, double t);
