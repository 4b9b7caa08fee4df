// Munthe-Kaas's Runge-Kutta method of order 4 on the rotation group
// (Munthe-Kaas 1999; Iserles, Munthe-Kaas, Norsett and Zanna 2000, sec. 4).
// L in the scene is fixed, so the attitude R alone carries the motion:
//     R' = w(R)^ R,   w(R) = R I^-1 R^T L,
// the body's angular velocity in the scene. Near R0, R = exp(theta^) R0 with
//     theta' = dexpinv(theta, w(exp(theta^) R0)),
//     dexpinv(u, k) = k - 1/2 u x k + 1/12 u x (u x k) + ...,
// and the classical RK4 tableau applied to theta, truncated as above
// (enough for order 4), gives R1 = exp(v^) R0. m = R^T L stays |L| exactly.
//
// L is worked out once, from the start, and held for the whole run: worked
// out again from (q, omega) after each step it would carry that step's
// rounding into the next, and |L|^2 would drift with the number of steps.
#include <cmath>

#include "euler_rate.h"
#include "evaluation_count.h"
#include "steppers.h"

namespace {

void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// exp(u^) as a unit quaternion: the turn by |u| about u, one square root.
Quaternion exponential(const double u[3]) {
    const double angle = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (angle == 0.0) {
        return {1.0, 0.0, 0.0, 0.0};
    }
    const double s = std::sin(0.5 * angle) / angle;
    return {std::cos(0.5 * angle), s * u[0], s * u[1], s * u[2]};
}

// h w at the attitude `at`, L in the scene given.
void sceneRate(const Body& body, const Quaternion& at, const double L[3], double h, double out[3]) {
    evaluated();
    double m[3];
    rotate(conjugate(at), L, m);
    double w[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = m[i] / body.moments[i];
    }
    rotate(at, w, out);
    for (int i = 0; i < 3; ++i) {
        out[i] *= h;
    }
}

// dexpinv(u, k), truncated after the second commutator.
void dexpinv(const double u[3], double k[3]) {
    double uk[3];
    double uuk[3];
    cross(u, k, uk);
    cross(u, uk, uuk);
    for (int i = 0; i < 3; ++i) {
        k[i] = k[i] - 0.5 * uk[i] + uuk[i] / 12.0;
    }
}

// One step from state.q, L in the scene given; omega from m = R^T L.
int rkmk4Step(const Body& body, double h, const double L[3], RigidState& state) {
    double m[3];
    double k1[3];
    double k2[3];
    double k3[3];
    double k4[3];
    double u[3];
    sceneRate(body, state.q, L, h, k1);
    for (int i = 0; i < 3; ++i) {
        u[i] = 0.5 * k1[i];
    }
    sceneRate(body, product(exponential(u), state.q), L, h, k2);
    dexpinv(u, k2);
    for (int i = 0; i < 3; ++i) {
        u[i] = 0.5 * k2[i];
    }
    sceneRate(body, product(exponential(u), state.q), L, h, k3);
    dexpinv(u, k3);
    for (int i = 0; i < 3; ++i) {
        u[i] = k3[i];
    }
    sceneRate(body, product(exponential(u), state.q), L, h, k4);
    dexpinv(u, k4);
    double v[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = (k1[i] + 2.0 * k2[i] + 2.0 * k3[i] + k4[i]) / 6.0;
    }
    state.q = normalized(product(exponential(v), state.q));
    rotate(conjugate(state.q), L, m);
    for (int i = 0; i < 3; ++i) {
        state.omega[i] = m[i] / body.moments[i];
    }
    return 4;
}

class Rkmk4Stepper final : public Stepper {
  public:
    Rkmk4Stepper(const Body& body, double h, const RigidState& start) : body_(body), h_(h) {
        double m[3];
        bodyMomentum(body, start.omega, m);
        rotate(start.q, m, L_);
    }
    int step(RigidState& state) override { return rkmk4Step(body_, h_, L_, state); }

  private:
    Body body_;
    double h_;
    double L_[3];
};

}  // namespace

Prepared prepareRkmk4(const Body& body, double h, const RigidState& start) {
    return {std::make_unique<Rkmk4Stepper>(body, h, start), ""};
}
