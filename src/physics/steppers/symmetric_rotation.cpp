// The symmetric + rotation splitting (Touma and Wisdom 1994; Reich 1994;
// Dullweber, Leimkuhler and McLachlan 1997). With y = I omega and the axes
// a, b, c of the smallest, middle and largest moments,
//     H = ½ R + S + ½ R,  R = (1/I_a - 1/I_b) y_a² / 2,
//     S = ½ ((y_a² + y_b²) / I_b + y_c² / I_c),
// each flow exact:
// R is a steady turn about body axis a at the rate (1/I_a - 1/I_b) y_a: the
//   body turns by theta, q <- q (cos theta/2, sin theta/2 e_a), and y, seen
//   from the body, by -theta about e_a.
// S is a symmetric top: the body's rate y / I_b + (1/I_c - 1/I_b) y_c e_c is
//   a turn about the fixed L at |y| / I_b and one about body axis c at
//   phi' = (1/I_c - 1/I_b) y_c, which commute: over t,
//   q <- q e(t y / I_b) e(phi e_c), and y turns by -phi about e_c.
// The first turn's angle, t |y| / I_b, is the same at every step: worked out
// once per run. R(h/2) S(h) R(h/2) is symmetric, of order 2, and keeps |y|
// and L in the scene to round-off.
#include "symmetric_rotation.h"

#include <cmath>

#include "evaluation_count.h"
#include "steppers.h"

namespace {

// Turns y by -angle about body axis i and the body by +angle, from the
// sine and cosine of the half angle: q (cos, sin e_i) mixes q's scalar with
// its i-th part and its j-th part with its k-th. The axes are template
// parameters, so that y and q stay in registers.
template <int i>
inline void turnAboutAxis(double cosHalf, double sinHalf, double y[3], double q[4]) {
    constexpr int j = (i + 1) % 3;
    constexpr int k = (i + 2) % 3;
    const double c = cosHalf * cosHalf - sinHalf * sinHalf;
    const double s = 2.0 * sinHalf * cosHalf;
    const double yj = y[j];
    y[j] = c * yj + s * y[k];
    y[k] = c * y[k] - s * yj;
    const double q0 = q[0];
    const double qi = q[1 + i];
    const double qj = q[1 + j];
    const double qk = q[1 + k];
    q[0] = q0 * cosHalf - qi * sinHalf;
    q[1 + i] = qi * cosHalf + q0 * sinHalf;
    q[1 + j] = qj * cosHalf + qk * sinHalf;
    q[1 + k] = qk * cosHalf - qj * sinHalf;
}

template <int a>
inline void rotationFlow(const SymmetricRotation& split, double t, double y[3], double q[4]) {
    evaluated();
    const double half = 0.5 * split.rotation * y[a] * t;
    turnAboutAxis<a>(std::cos(half), std::sin(half), y, q);
}

// The sub-steps on y = I omega and q as (w, x, y, z), the smallest moment's
// axis a and the largest one's c.
template <int a, int c>
void flows(const SymmetricRotation& split, const SubStep* subs, int count, double y[3],
           double q[4]) {
    for (int n = 0; n < count; ++n) {
        const SubStep& sub = subs[n];
        rotationFlow<a>(split, 0.5 * sub.h, y, q);
        // S: first the turn about y itself (y unchanged), then about e_c.
        evaluated();
        if (split.size > 0.0) {
            const double scale = sub.sinHalf / std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
            const double t[4] = {sub.cosHalf, scale * y[0], scale * y[1], scale * y[2]};
            const double p[4] = {q[0], q[1], q[2], q[3]};
            q[0] = p[0] * t[0] - p[1] * t[1] - p[2] * t[2] - p[3] * t[3];
            q[1] = p[0] * t[1] + p[1] * t[0] + p[2] * t[3] - p[3] * t[2];
            q[2] = p[0] * t[2] - p[1] * t[3] + p[2] * t[0] + p[3] * t[1];
            q[3] = p[0] * t[3] + p[1] * t[2] - p[2] * t[1] + p[3] * t[0];
        }
        const double phiHalf = 0.5 * sub.h * split.top * y[c];
        turnAboutAxis<c>(std::cos(phiHalf), std::sin(phiHalf), y, q);
        rotationFlow<a>(split, 0.5 * sub.h, y, q);
    }
}

using Flows = void (*)(const SymmetricRotation&, const SubStep*, int, double*, double*);

// flows<a, c> for the run's axes (a != c).
Flows flowsFor(int a, int c) {
    static const Flows kFlows[3][3] = {{nullptr, flows<0, 1>, flows<0, 2>},
                                       {flows<1, 0>, nullptr, flows<1, 2>},
                                       {flows<2, 0>, flows<2, 1>, nullptr}};
    return kFlows[a][c];
}

class SymmetricRotationStepper final : public Stepper {
  public:
    SymmetricRotationStepper(const Body& body, double h, const RigidState& start)
        : body_(body), split_(symmetricRotationOf(body, start)), sub_(subStepOf(split_, h)) {}
    int step(RigidState& state) override {
        symmetricRotationSteps(split_, &sub_, 1, body_, state);
        return 3;
    }

  private:
    Body body_;
    SymmetricRotation split_;
    SubStep sub_;
};

}  // namespace

SymmetricRotation symmetricRotationOf(const Body& body, const RigidState& start) {
    const double* I = body.moments;
    SymmetricRotation split{};
    split.a = I[0] <= I[1] ? (I[0] <= I[2] ? 0 : 2) : (I[1] <= I[2] ? 1 : 2);
    split.c = I[0] > I[1] ? (I[0] > I[2] ? 0 : 2) : (I[1] > I[2] ? 1 : 2);
    if (split.c == split.a) {
        split.c = (split.a + 2) % 3;  // three equal moments
    }
    split.b = 3 - split.a - split.c;
    split.rotation = 1.0 / I[split.a] - 1.0 / I[split.b];
    split.top = 1.0 / I[split.c] - 1.0 / I[split.b];
    split.middle = I[split.b];
    double yy = 0.0;
    for (int i = 0; i < 3; ++i) {
        yy += (I[i] * start.omega[i]) * (I[i] * start.omega[i]);
    }
    split.size = std::sqrt(yy);
    return split;
}

SubStep subStepOf(const SymmetricRotation& split, double h) {
    const double half = 0.5 * h * split.size / split.middle;
    return {h, std::cos(half), std::sin(half)};
}

void symmetricRotationSteps(const SymmetricRotation& split, const SubStep* subs, int count,
                            const Body& body, RigidState& state) {
    const double* I = body.moments;
    double y[3] = {I[0] * state.omega[0], I[1] * state.omega[1], I[2] * state.omega[2]};
    double q[4] = {state.q.w, state.q.x, state.q.y, state.q.z};
    flowsFor(split.a, split.c)(split, subs, count, y, q);
    for (int i = 0; i < 3; ++i) {
        state.omega[i] = y[i] / I[i];
    }
    state.q = {q[0], q[1], q[2], q[3]};
}

Prepared prepareSr2(const Body& body, double h, const RigidState& start) {
    return {std::make_unique<SymmetricRotationStepper>(body, h, start), ""};
}
