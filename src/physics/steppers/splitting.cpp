// Splitting the free body's energy H = m1^2 / 2 I1 + m2^2 / 2 I2 + m3^2 / 2 I3
// (m = I omega in body axes) into its three terms. The flow of one term,
// m_i^2 / 2 I_i, is a steady turn about the principal axis e_i at the rate
// omega_i = m_i / I_i, which that flow keeps: over a time t the body turns
// by theta = omega_i t, so q becomes q (cos theta/2, sin theta/2 e_i) and m,
// seen from the body, turns by -theta about e_i. Each flow is exact, so
// |m|^2 and L in the scene are kept to rounding at every step. Strang's
// symmetric composition, with the axes a, b, c outermost first,
//     phi_a(h/2) phi_b(h/2) phi_c(h) phi_b(h/2) phi_a(h/2),
// is of second order; which axis goes where changes the error constant,
// for some bodies by orders of magnitude.
#include <cmath>

#include "evaluation_count.h"
#include "steppers.h"

namespace {

// The exact flow of the i-th term over a time t. One sine and cosine, of
// the half angle the quaternion needs; the whole angle's follow from them,
// cos theta = 1 - 2 sin^2 (theta/2) and sin theta = 2 sin (theta/2) cos (theta/2).
// q (cos theta/2, sin theta/2 e_i) is written out: e_i's zero parts add nothing.
template <int i>
void subFlow(const Body& body, double t, RigidState& state) {
    constexpr int j = (i + 1) % 3;
    constexpr int k = (i + 2) % 3;
    evaluated();
    const double half = 0.5 * (state.omega[i] * t);
    const double s2 = std::sin(half);
    const double c2 = std::cos(half);
    const double c = 1.0 - 2.0 * s2 * s2;
    const double s = 2.0 * s2 * c2;
    const double mj = body.moments[j] * state.omega[j];
    const double mk = body.moments[k] * state.omega[k];
    state.omega[j] = (c * mj + s * mk) / body.moments[j];
    state.omega[k] = (c * mk - s * mj) / body.moments[k];
    double v[3] = {state.q.x, state.q.y, state.q.z};
    const double w = state.q.w;
    const double vi = v[i];
    const double vj = v[j];
    const double vk = v[k];
    v[i] = vi * c2 + w * s2;
    v[j] = vj * c2 + vk * s2;
    v[k] = vk * c2 - vj * s2;
    state.q = {w * c2 - vi * s2, v[0], v[1], v[2]};
}

template <int a, int b, int c>
int strang(const Body& body, double h, RigidState& state) {
    subFlow<a>(body, 0.5 * h, state);
    subFlow<b>(body, 0.5 * h, state);
    subFlow<c>(body, h, state);
    subFlow<b>(body, 0.5 * h, state);
    subFlow<a>(body, 0.5 * h, state);
    return 5;
}

}  // namespace

int stepSplit123(const Body& body, double h, RigidState& state) {
    return strang<0, 1, 2>(body, h, state);
}
int stepSplit132(const Body& body, double h, RigidState& state) {
    return strang<0, 2, 1>(body, h, state);
}
int stepSplit213(const Body& body, double h, RigidState& state) {
    return strang<1, 0, 2>(body, h, state);
}
int stepSplit231(const Body& body, double h, RigidState& state) {
    return strang<1, 2, 0>(body, h, state);
}
int stepSplit312(const Body& body, double h, RigidState& state) {
    return strang<2, 0, 1>(body, h, state);
}
int stepSplit321(const Body& body, double h, RigidState& state) {
    return strang<2, 1, 0>(body, h, state);
}
