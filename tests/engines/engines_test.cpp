// The real engines on the stepper interface, against steps written out here:
// pure spins about the principal axes (the frames), one step of each scheme
// from a general state, the invariants over a long run, and the moments the
// engines hold.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "body.h"
#include "engines.h"
#include "integrator_table.h"
#include "steppers.h"

namespace {

using Vec = std::array<double, 3>;
using Quat = std::array<double, 4>;  // w, x, y, z

// --- Written out here, apart from the program's quaternions.
Quat mul(const Quat& a, const Quat& b) {
    return {a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
            a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
            a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
            a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
}
// exp of the rotation vector v: the turn by |v| about v.
Quat turn(const Vec& v) {
    const double angle = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (angle == 0) return {1, 0, 0, 0};
    const double s = std::sin(angle / 2) / angle;
    return {std::cos(angle / 2), s * v[0], s * v[1], s * v[2]};
}
Quat unit(const Quat& q) {
    const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    return {q[0] / n, q[1] / n, q[2] / n, q[3] / n};
}
// The angle of the rotation between two attitudes.
double angleBetween(const Quaternion& a, const Quat& b) {
    const Quat d = mul({a.w, -a.x, -a.y, -a.z}, b);
    return 2 * std::atan2(std::sqrt(d[1] * d[1] + d[2] * d[2] + d[3] * d[3]), std::fabs(d[0]));
}
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec scaled(const Vec& v, const Vec& by) { return {v[0] * by[0], v[1] * by[1], v[2] * by[2]}; }
// Euler's equations: I dw/dt = (I w) x w.
Vec rate(const Vec& moments, const Vec& w) {
    const Vec g = cross(scaled(w, moments), w);
    return {g[0] / moments[0], g[1] / moments[1], g[2] / moments[2]};
}
// A 3 x 3 system by Cramer's rule.
Vec solve(const std::array<Vec, 3>& a, const Vec& b) {
    auto det = [](const std::array<Vec, 3>& m) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det(a);
    Vec x{};
    for (int c = 0; c < 3; ++c) {
        std::array<Vec, 3> m = a;
        for (int r = 0; r < 3; ++r) m[r][c] = b[r];
        x[c] = det(m) / d;
    }
    return x;
}

// --- The schemes' steps of omega.
using OmegaStep = std::function<Vec(const Vec& moments, double h, const Vec& w)>;
Vec explicitGyroscopic(const Vec& moments, double h, const Vec& w) {
    const Vec r = rate(moments, w);
    return {w[0] + h * r[0], w[1] + h * r[1], w[2] + h * r[2]};
}
// One Newton step on I (w1 - w0) + h w1 x I w1 = 0 from w0:
// J = I + h (w^ I - (I w)^).
Vec implicitGyroscopic(const Vec& moments, double h, const Vec& w) {
    const Vec iw = scaled(w, moments);
    const Vec f = cross(w, iw);
    std::array<Vec, 3> j{};
    for (int c = 0; c < 3; ++c) {
        Vec e{};
        e[c] = 1;
        const Vec column = cross(w, scaled(e, moments));  // w^ I e
        const Vec other = cross(iw, e);                   // (I w)^ e
        for (int r = 0; r < 3; ++r)
            j[r][c] = (r == c ? moments[r] : 0) + h * (column[r] - other[r]);
    }
    const Vec d = solve(j, {h * f[0], h * f[1], h * f[2]});
    return {w[0] - d[0], w[1] - d[1], w[2] - d[2]};
}
// Linearly implicit with the momentum L0 = I w0 held: (I - h L0^) w1 = I w0.
Vec heldMomentum(const Vec& moments, double h, const Vec& w) {
    const Vec l = scaled(w, moments);
    std::array<Vec, 3> a{};
    for (int c = 0; c < 3; ++c) {
        Vec e{};
        e[c] = 1;
        const Vec column = cross(l, e);  // L0^ e
        for (int r = 0; r < 3; ++r) a[r][c] = (r == c ? moments[r] : 0) - h * column[r];
    }
    return solve(a, l);
}
Vec noGyroscopic(const Vec&, double, const Vec& w) { return w; }

// --- The attitudes' steps, from the new omega (or the stages' mean).
using TurnStep = std::function<Quat(const Quat& q, double h, const Vec& w)>;
Quat exactTurn(const Quat& q, double h, const Vec& w) {
    return unit(mul(q, turn({h * w[0], h * w[1], h * w[2]})));
}
// q + h/2 q (0, w), normalised.
Quat firstOrderTurn(const Quat& q, double h, const Vec& w) {
    const Quat d = mul(q, {0, w[0], w[1], w[2]});
    return unit(
        {q[0] + h / 2 * d[0], q[1] + h / 2 * d[1], q[2] + h / 2 * d[2], q[3] + h / 2 * d[3]});
}

// Precision: Bullet works in single precision, the others in double.
double precision(const EngineSetting& setting) {
    return std::string(setting.engine) == "bullet" ? 1.2e-7 : 2.2e-16;
}

const Body& box123() {
    static const Body body = [] {
        const double sides[3] = {1, 2, 3};
        return boxBody(sides);
    }();
    return body;
}
Vec momentsOf(const Body& body) { return {body.moments[0], body.moments[1], body.moments[2]}; }

RigidState stateAt(const Vec& w, const Quat& q) {
    return RigidState{{w[0], w[1], w[2]}, Quaternion{q[0], q[1], q[2], q[3]}};
}
// A general attitude to start from.
const Quat kTilted = unit(turn({0.4, -0.9, 0.7}));

std::unique_ptr<Stepper> prepared(const char* name, const Body& body, double h,
                                  const RigidState& start) {
    const EngineSetting* setting = findEngineSetting(name);
    EXPECT_NE(setting, nullptr) << name;
    if (setting == nullptr) return nullptr;
    Prepared p = setting->prepare(body, h, start);
    EXPECT_NE(p.stepper, nullptr) << name << ": " << p.refusal;
    return std::move(p.stepper);
}

// Every setting, with the scheme it claims for omega and for q; the
// world-axes implicit step of Bullet has no step written out here.
struct Scheme {
    const char* name;
    OmegaStep omega;
    TurnStep attitude;
};
const Scheme kSchemes[] = {
    {"bullet", implicitGyroscopic, exactTurn},
    {"bullet-explicit", explicitGyroscopic, exactTurn},
    {"bullet-implicit-world", nullptr, exactTurn},
    {"bullet-nogyro", noGyroscopic, exactTurn},
    {"ode", heldMomentum, firstOrderTurn},
    {"ode-nogyro", noGyroscopic, firstOrderTurn},
    {"mujoco", explicitGyroscopic, exactTurn},
    {"mujoco-rk4", nullptr, nullptr},
    {"mujoco-implicit", implicitGyroscopic, exactTurn},
};

TEST(EngineSettings, EveryNameIsBuiltAndFound) {
    int count = 0;
    const EngineSetting* settings = engineSettings(&count);
    ASSERT_EQ(count, static_cast<int>(std::size(kSchemes)));
    for (int i = 0; i < count; ++i) {
        EXPECT_STREQ(settings[i].name, kSchemes[i].name);
        EXPECT_TRUE(settings[i].built) << settings[i].name;
        EXPECT_FALSE(engineAbout(settings[i].engine).empty());
        // The tools' table of integrators holds it, by the same prepare.
        const Integrator* integrator = findIntegrator(settings[i].name);
        ASSERT_NE(integrator, nullptr) << settings[i].name;
        EXPECT_EQ(integrator->prepare, settings[i].prepare) << settings[i].name;
    }
    EXPECT_EQ(findEngineSetting("havok"), nullptr);
}

// A steady spin about each principal axis from a tilted attitude: omega
// stays, and the attitude turns about that body axis by the scheme's angle
// each step (h w for an exact turn; 2 atan(h w / 2) for ODE's first-order
// update, normalised).
TEST(EngineFrames, PureSpinsAboutEachAxisAreTheSteadySpin) {
    const double h = 1.0 / 60;
    // One second: the middle axis's spin is unstable, and single precision's
    // round-off grows by e^(lambda t) on it.
    const int steps = 60;
    for (const Scheme& scheme : kSchemes) {
        const EngineSetting& setting = *findEngineSetting(scheme.name);
        for (int axis = 0; axis < 3; ++axis) {
            Vec w{};
            w[axis] = 2;
            RigidState state = stateAt(w, kTilted);
            auto stepper = prepared(scheme.name, box123(), h, state);
            ASSERT_NE(stepper, nullptr);
            for (int i = 0; i < steps; ++i) stepper->step(state);
            const bool firstOrder = std::string(setting.engine) == "ode";
            const double perStep = firstOrder ? 2 * std::atan(h * 2 / 2) : h * 2;
            Vec turned{};
            turned[axis] = perStep * steps;
            const Quat expected = mul(kTilted, turn(turned));
            const double eps = precision(setting);
            SCOPED_TRACE(std::string(scheme.name) + " axis " + std::to_string(axis + 1));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(state.omega[k], w[k], 4 * steps * eps * 2);
            EXPECT_LT(angleBetween(state.q, expected), 4 * steps * eps);
        }
    }
}

// One step from a general state against the scheme written out here.
TEST(EngineSchemes, OneStepIsTheClaimedScheme) {
    const double h = 0.01;
    const Vec w0{0.3, 1.1, -0.7};
    const Vec moments = momentsOf(box123());
    for (const Scheme& scheme : kSchemes) {
        if (!scheme.omega) continue;
        const EngineSetting& setting = *findEngineSetting(scheme.name);
        RigidState state = stateAt(w0, kTilted);
        auto stepper = prepared(scheme.name, box123(), h, state);
        ASSERT_NE(stepper, nullptr);
        stepper->step(state);
        const Vec w1 = scheme.omega(moments, h, w0);
        const Quat q1 = scheme.attitude(kTilted, h, w1);
        const double eps = precision(setting);
        SCOPED_TRACE(scheme.name);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(state.omega[k], w1[k], 20 * eps);
        EXPECT_LT(angleBetween(state.q, q1), 20 * eps);
    }
}

// MuJoCo's RK4: classical RK4 on Euler's equations for omega; the attitude
// turned once by the stages' weighted mean omega.
TEST(EngineSchemes, MujocoRk4IsClassicalRk4) {
    const double h = 0.05;
    const Vec w0{0.3, 1.1, -0.7};
    const Vec m = momentsOf(box123());
    RigidState state = stateAt(w0, kTilted);
    auto stepper = prepared("mujoco-rk4", box123(), h, state);
    ASSERT_NE(stepper, nullptr);
    stepper->step(state);
    auto at = [&](const Vec& k, double a) {
        return Vec{w0[0] + a * h * k[0], w0[1] + a * h * k[1], w0[2] + a * h * k[2]};
    };
    const Vec k1 = rate(m, w0);
    const Vec s2 = at(k1, 0.5);
    const Vec k2 = rate(m, s2);
    const Vec s3 = at(k2, 0.5);
    const Vec k3 = rate(m, s3);
    const Vec s4 = at(k3, 1);
    const Vec k4 = rate(m, s4);
    Vec w1{};
    Vec mean{};
    for (int i = 0; i < 3; ++i) {
        w1[i] = w0[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
        mean[i] = (w0[i] + 2 * s2[i] + 2 * s3[i] + s4[i]) / 6;
    }
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(state.omega[k], w1[k], 1e-14);
    EXPECT_LT(angleBetween(state.q, exactTurn(kTilted, h, mean)), 1e-14);
}

// Over T = 100 on the flip case at h = 1/60: the explicit gyroscopic step
// gains 2E and |L|^2, the implicit ones lose them, RK4 keeps them to its
// error, and a step with no gyroscopic term never changes omega.
TEST(EngineSchemes, InvariantsMoveAsTheSchemeSays) {
    const double h = 1.0 / 60;
    const Vec w0{0.01, 2, 0.01};
    const Vec m = momentsOf(box123());
    auto twiceEnergy = [&](const double* w) {
        return m[0] * w[0] * w[0] + m[1] * w[1] * w[1] + m[2] * w[2] * w[2];
    };
    auto momentum = [&](const double* w) {
        return m[0] * m[0] * w[0] * w[0] + m[1] * m[1] * w[1] * w[1] + m[2] * m[2] * w[2] * w[2];
    };
    // For 2E and |L|^2: -1 lost, 0 kept (to 1e-6), +1 gained; 2 for omega
    // unchanged.
    struct Way {
        const char* name;
        int energy;
        int momentum;
    };
    const Way expected[] = {
        {"bullet", -1, -1},
        {"bullet-explicit", 1, 1},
        {"bullet-implicit-world", -1, -1},
        {"bullet-nogyro", 2, 2},
        {"ode", -1, 1},
        {"ode-nogyro", 2, 2},
        {"mujoco", 1, 1},
        {"mujoco-rk4", 0, 0},
        {"mujoco-implicit", -1, -1},
    };
    const int steps = 6000;
    for (const Way& way : expected) {
        RigidState state = stateAt(w0, kTilted);
        const double e0 = twiceEnergy(state.omega);
        const double l0 = momentum(state.omega);
        auto stepper = prepared(way.name, box123(), h, state);
        ASSERT_NE(stepper, nullptr);
        for (int i = 0; i < steps; ++i) stepper->step(state);
        const double de = (twiceEnergy(state.omega) - e0) / e0;
        const double dl = (momentum(state.omega) - l0) / l0;
        SCOPED_TRACE(way.name);
        if (way.energy == 2) {
            const double eps = precision(*findEngineSetting(way.name));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(state.omega[k], w0[k], 4 * steps * eps * 2);
            continue;
        }
        for (const auto& [drift, sign] : {std::pair{de, way.energy}, std::pair{dl, way.momentum}}) {
            if (sign == 0) {
                EXPECT_LT(std::fabs(drift), 1e-6);
            } else {
                EXPECT_GT(sign * drift, 1e-3);
            }
        }
    }
}

}  // namespace
