// The system: Euler's equations of a torque-free body,
//     omega1' = (I2 - I3) / I1 omega2 omega3, and cyclically,
// and the attitude's equation q' = 1/2 q (0, omega).
#pragma once

#include "body.h"
#include "evaluation_count.h"
#include "quaternion.h"
#include "rigid_state.h"

// omega' at omega, each coefficient times its two rates in the window
// program's order (omega2' takes omega3 first). Defined here, as the
// quaternion operations are, so that every step can inline them.
inline void eulerRate(const Body& body, const double omega[3], double rate[3]) {
    evaluated();
    const double* w = omega;
    rate[0] = body.coefficient[0] * w[1] * w[2];
    rate[1] = body.coefficient[1] * w[2] * w[0];
    rate[2] = body.coefficient[2] * w[0] * w[1];
}

// 1/2 q (0, w): the rate of change of q under the body-frame rate w.
inline Quaternion attitudeRate(const Quaternion& q, const double w[3]) {
    return {
        0.5 * (-q.x * w[0] - q.y * w[1] - q.z * w[2]), 0.5 * (q.w * w[0] + q.y * w[2] - q.z * w[1]),
        0.5 * (q.w * w[1] - q.x * w[2] + q.z * w[0]), 0.5 * (q.w * w[2] + q.x * w[1] - q.y * w[0])};
}

// Every number of the state finite, and the invariants 2E and |L|^2 too
// (they overflow first): an unstable method at a large step loses this.
bool isFinite(const Body& body, const RigidState& state);

// L = I omega in body axes.
void bodyMomentum(const Body& body, const double omega[3], double momentum[3]);
