// The semi-implicit Euler step of game and physics engines. An engine keeps
// omega in the scene and steps
//     omega += h I_s^-1 ((I_s omega) x omega)     (the explicit gyroscopic term)
//     q += h/2 (0, omega) q,   q /= |q|           (with the new omega)
// with I_s = R I R^T. In body axes that is omega~ = omega + h omega'(omega),
// q_next = q (1, h omega~ / 2) / |...|; the turn from q to q_next is about
// omega~ itself, so omega~ is also the new body-frame rate.
// Engines that leave the gyroscopic term out keep omega in the scene fixed:
// the body then turns about one fixed axis for ever and never flips.
#include "euler_rate.h"
#include "steppers.h"

namespace {

int engineStep(const Body& body, double h, RigidState& state, bool gyroscopic) {
    double w[3] = {state.omega[0], state.omega[1], state.omega[2]};
    if (gyroscopic) {
        double rate[3];
        eulerRate(body, w, rate);
        for (int i = 0; i < 3; ++i) {
            w[i] += h * rate[i];
            state.omega[i] = w[i];
        }
    }
    // q + h q' with q' = 1/2 q (0, w), the half taken into the step (exact).
    const double g = 0.5 * h;
    const Quaternion& q = state.q;
    state.q = normalized({q.w + g * (-q.x * w[0] - q.y * w[1] - q.z * w[2]),
                          q.x + g * (q.w * w[0] + q.y * w[2] - q.z * w[1]),
                          q.y + g * (q.w * w[1] - q.x * w[2] + q.z * w[0]),
                          q.z + g * (q.w * w[2] + q.x * w[1] - q.y * w[0])});
    return gyroscopic ? 1 : 0;
}

}  // namespace

int stepEngineEuler(const Body& body, double h, RigidState& state) {
    return engineStep(body, h, state, true);
}

int stepEngineEulerNoGyro(const Body& body, double h, RigidState& state) {
    return engineStep(body, h, state, false);
}
