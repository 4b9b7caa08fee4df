// The implicit gyroscopic step that several game and robotics engines take
// under no torque: one Newton step, from omega0, on the backward-Euler
// residual I (omega1 - omega0) + h omega1 x I omega1 = 0,
//     omega1 = omega0 - J^-1 (h omega0 x I omega0),
//     J = I + h (omega0^ I - (I omega0)^),
// (v^ the cross-product matrix of v), then the attitude from omega1 as the
// engines' semi-implicit Euler turns it (engine_euler.cpp). Backward Euler
// damps: 2E and |L|^2 fall at every step, mirroring the explicit
// gyroscopic term, which makes them grow. J is solved by Cramer's rule:
// delta_c = det(J with column c replaced by r) / det J, each numerator
// expanded along that column, sum_i r_i C_ic with C J's cofactors.
#include "euler_rate.h"
#include "evaluation_count.h"
#include "steppers.h"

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
    const double J[3][3] = {{I[0], h * (-w[2] * I[1] + m[2]), h * (w[1] * I[2] - m[1])},
                            {h * (w[2] * I[0] - m[2]), I[1], h * (-w[0] * I[2] + m[0])},
                            {h * (-w[1] * I[0] + m[1]), h * (w[0] * I[1] - m[0]), I[2]}};
    const double c00 = J[1][1] * J[2][2] - J[1][2] * J[2][1];
    const double c10 = J[0][2] * J[2][1] - J[0][1] * J[2][2];
    const double c20 = J[0][1] * J[1][2] - J[0][2] * J[1][1];
    const double c01 = J[1][2] * J[2][0] - J[1][0] * J[2][2];
    const double c11 = J[0][0] * J[2][2] - J[0][2] * J[2][0];
    const double c21 = J[0][2] * J[1][0] - J[0][0] * J[1][2];
    const double c02 = J[1][0] * J[2][1] - J[1][1] * J[2][0];
    const double c12 = J[0][1] * J[2][0] - J[0][0] * J[2][1];
    const double c22 = J[0][0] * J[1][1] - J[0][1] * J[1][0];
    const double det = J[0][0] * c00 + J[1][0] * c10 + J[2][0] * c20;
    state.omega[0] -= (r[0] * c00 + r[1] * c10 + r[2] * c20) / det;
    state.omega[1] -= (r[0] * c01 + r[1] * c11 + r[2] * c21) / det;
    state.omega[2] -= (r[0] * c02 + r[1] * c12 + r[2] * c22) / det;
    const Quaternion d = attitudeRate(state.q, state.omega);
    const Quaternion& q = state.q;
    state.q = normalized({q.w + h * d.w, q.x + h * d.x, q.y + h * d.y, q.z + h * d.z});
    return 1;
}
