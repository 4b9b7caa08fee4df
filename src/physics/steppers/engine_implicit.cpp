// The implicit gyroscopic step that several game and robotics engines take
// under no torque: one Newton step, from omega0, on the backward-Euler
// residual I (omega1 - omega0) + h omega1 x I omega1 = 0,
//     omega1 = omega0 - J^-1 (h omega0 x I omega0),
//     J = I + h (omega0^ I - (I omega0)^),
// (v^ the cross-product matrix of v), then the attitude from omega1 as the
// engines' semi-implicit Euler turns it (engine_euler.cpp). Backward Euler
// damps: 2E and |L|^2 fall at every step, mirroring the explicit
// gyroscopic term, which makes them grow. J is solved by Cramer's rule.
#include "euler_rate.h"
#include "evaluation_count.h"
#include "steppers.h"

namespace {

double determinant(const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

}  // namespace

int stepEngineImplicit(const Body& body, double h, RigidState& state) {
    // One Newton step: its residual and Jacobian are one evaluation.
    evaluated();
    const double* I = body.moments;
    const double* w = state.omega;
    const double m[3] = {I[0] * w[0], I[1] * w[1], I[2] * w[2]};
    // The residual at omega0: h omega0 x I omega0.
    const double r[3] = {h * (w[1] * m[2] - w[2] * m[1]), h * (w[2] * m[0] - w[0] * m[2]),
                         h * (w[0] * m[1] - w[1] * m[0])};
    // J = I + h (w^ I - m^), w^ I having the columns I_j times those of w^.
    double J[3][3] = {{I[0], h * (-w[2] * I[1] + m[2]), h * (w[1] * I[2] - m[1])},
                      {h * (w[2] * I[0] - m[2]), I[1], h * (-w[0] * I[2] + m[0])},
                      {h * (-w[1] * I[0] + m[1]), h * (w[0] * I[1] - m[0]), I[2]}};
    const double det = determinant(J);
    double delta[3];
    for (int c = 0; c < 3; ++c) {
        double a[3][3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                a[i][j] = j == c ? r[i] : J[i][j];
            }
        }
        delta[c] = determinant(a) / det;
    }
    for (int i = 0; i < 3; ++i) {
        state.omega[i] -= delta[i];
    }
    const Quaternion d = attitudeRate(state.q, state.omega);
    const Quaternion& q = state.q;
    state.q = normalized({q.w + h * d.w, q.x + h * d.x, q.y + h * d.y, q.z + h * d.z});
    return 1;
}
