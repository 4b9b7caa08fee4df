// Each run starts from omega = I^-1 L0 with the identity attitude; the
// closed form (exact_motion.h) is the reference.
#include "lab_runs.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "body.h"
#include "crossing_time.h"
#include "euler_rate.h"
#include "exact_attitude.h"
#include "exact_motion.h"
#include "invariants.h"

namespace {

void omegaOf(const Case& c, double omega[3]) {
    for (int i = 0; i < 3; ++i) omega[i] = c.momentum[i] / c.moments[i];
}

double relative(double now, double start) { return std::fabs(now / start - 1); }

}  // namespace

std::string bodyKind(const Case& c) {
    const double* I = c.moments;
    const double largest = std::max({I[0], I[1], I[2]});
    const double others = I[0] + I[1] + I[2] - largest;
    if (std::fabs(largest - others) <= 1e-12 * largest) return "a flat plate";
    return largest > others ? "no real body" : "a solid";
}

Run run(const Integrator& integrator, const Case& c, double h, double T) {
    double omega[3];
    omegaOf(c, omega);
    RigidState s = startState(omega);
    const Invariants start = invariantsOf(c.moments, omega);
    const long steps = std::lround(T / h);
    Run r{0, 0, 0, 0};
    const auto stepper = integrator.prepare(momentsBody(c.moments), h, s).stepper;
    for (long n = 1; n <= steps; ++n) {
        r.evaluations += stepper->step(s);
        const Invariants now = invariantsOf(c.moments, s.omega);
        r.energyDrift = std::fmax(r.energyDrift, relative(now.twiceEnergy, start.twiceEnergy));
        r.momentumDrift =
            std::fmax(r.momentumDrift, relative(now.momentumSquared, start.momentumSquared));
    }
    double exact[3];
    const Quaternion q = exactStateAt(exactMotionFromMoments(c.moments, omega),
                                      static_cast<double>(steps) * h, exact);
    r.attitudeError = angleBetween(s.q, q);
    return r;
}

double nanosecondsPerStep(const Integrator& integrator, const Case& c, double h) {
    using Clock = std::chrono::steady_clock;
    double omega[3];
    omegaOf(c, omega);
    const Body body = momentsBody(c.moments);
    const long steps = std::max(200L, std::lround(c.T / h));
    double best = HUGE_VAL;
    volatile double sink = 0;
    for (int repeat = 0; repeat < 5; ++repeat) {
        RigidState s = startState(omega);
        const auto stepper = integrator.prepare(body, h, s).stepper;
        const auto begin = Clock::now();
        for (long n = 0; n < steps; ++n) stepper->step(s);
        const std::chrono::duration<double, std::nano> took = Clock::now() - begin;
        sink = sink + s.omega[0];
        best = std::fmin(best, took.count() / static_cast<double>(steps));
    }
    return best;
}

std::vector<double> signChanges(const Integrator& integrator, const Case& c, double h, double T,
                                int axis) {
    const Body body = momentsBody(c.moments);
    double omega[3];
    omegaOf(c, omega);
    RigidState s = startState(omega);
    std::vector<double> times;
    double rate[3];
    eulerRate(body, s.omega, rate);
    double last = s.omega[axis];
    double lastRate = rate[axis];
    const long steps = std::lround(T / h);
    const auto stepper = integrator.prepare(body, h, s).stepper;
    for (long n = 1; n <= steps; ++n) {
        stepper->step(s);
        eulerRate(body, s.omega, rate);
        const double now = s.omega[axis];
        if (now * last < 0) {
            times.push_back(
                hermiteZero(h * static_cast<double>(n - 1), h, last, lastRate, now, rate[axis]));
        }
        last = now, lastRate = rate[axis];
    }
    return times;
}

double exactFirstZero(const Case& c, int axis) {
    double omega[3];
    omegaOf(c, omega);
    const ExactMotion m = exactMotionFromMoments(c.moments, omega);
    double w[3];
    const auto at = [&](double t) {
        exactOmegaAt(m, t, w);
        return w[axis];
    };
    double a = 0, b = 1e-3;
    const double sign = omega[axis] != 0 ? omega[axis] : at(1e-6);
    while (at(b) * sign > 0 && b < 1e3) a = b, b += 1e-3;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (a + b);
        (at(mid) * sign > 0 ? a : b) = mid;
    }
    return 0.5 * (a + b);
}

std::vector<double> energyErrorAt(const Integrator& integrator, const Case& c, double h,
                                  const std::vector<double>& times) {
    double omega[3];
    omegaOf(c, omega);
    RigidState s = startState(omega);
    const double start = invariantsOf(c.moments, omega).twiceEnergy;
    const auto stepper = integrator.prepare(momentsBody(c.moments), h, s).stepper;
    std::vector<double> errors;
    double worst = 0;
    long n = 0;
    for (const double t : times) {
        for (; static_cast<double>(n) * h < t - 0.5 * h; ++n) {
            stepper->step(s);
            worst = std::fmax(worst, relative(invariantsOf(c.moments, s.omega).twiceEnergy, start));
        }
        errors.push_back(worst);
    }
    return errors;
}

double largestFiniteStep(const Integrator& integrator, const Case& c, double high) {
    double omega[3];
    omegaOf(c, omega);
    const Body body = momentsBody(c.moments);
    const auto finite = [&](double h) {
        RigidState s = startState(omega);
        const Prepared p = integrator.prepare(body, h, s);
        if (p.stepper == nullptr) return false;
        p.stepper->step(s);
        return isFinite(body, s);
    };
    if (finite(high)) return high;
    double low = 0;
    while (high - low > 1e-3 * high) {
        const double mid = 0.5 * (low + high);
        (finite(mid) ? low : high) = mid;
    }
    return low;
}

namespace {

// The equation's residual F(v) and its Jacobian at v.
void moserVeselovResidual(const double I[3], const double m[3], double h, const double v[3],
                          double F[3], double J[3][3]) {
    const double w = std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        F[i] = w * I[i] * v[i] - 0.5 * h * m[i] - (I[j] - I[k]) * v[j] * v[k];
        for (int l = 0; l < 3; ++l) J[i][l] = -I[i] * v[i] * v[l] / w;
        J[i][i] += w * I[i];
        J[i][j] -= (I[j] - I[k]) * v[k];
        J[i][k] -= (I[j] - I[k]) * v[j];
    }
}

double determinant(const double J[3][3]) {
    return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
           J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
           J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

// One Newton step on F(v) = 0 by Cramer's rule; false if J is singular.
bool newtonStep(const double F[3], const double J[3][3], double v[3]) {
    const double d = determinant(J);
    if (d == 0 || !std::isfinite(d)) return false;
    for (int c = 0; c < 3; ++c) {
        double Jc[3][3];
        for (int r = 0; r < 3; ++r)
            for (int l = 0; l < 3; ++l) Jc[r][l] = l == c ? F[r] : J[r][l];
        v[c] -= determinant(Jc) / d;
    }
    return true;
}

}  // namespace

double moserVeselovFold(const double I[3], const double omega0[3], double high) {
    double m[3], v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) m[i] = I[i] * omega0[i];
    double F[3], J[3][3];
    moserVeselovResidual(I, m, 0, v, F, J);
    const double startSign = determinant(J) > 0 ? 1 : -1;
    for (double h = 1e-4; h <= high; h += 1e-4) {
        bool solved = false;
        for (int iteration = 0; iteration < 50; ++iteration) {
            moserVeselovResidual(I, m, h, v, F, J);
            if (std::fabs(F[0]) + std::fabs(F[1]) + std::fabs(F[2]) < 1e-14) {
                solved = true;
                break;
            }
            if (!newtonStep(F, J, v)) break;
        }
        if (!solved || determinant(J) * startSign <= 0) return h;
    }
    return NAN;
}

namespace {

void crossOf(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// f''(u, v) = u x I^-1 v + v x I^-1 u; f'(y) v is f''(y, v).
void secondDerivative(const double I[3], const double u[3], const double v[3], double out[3]) {
    const double iu[3] = {u[0] / I[0], u[1] / I[1], u[2] / I[2]};
    const double iv[3] = {v[0] / I[0], v[1] / I[1], v[2] / I[2]};
    double a[3], b[3];
    crossOf(u, iv, a);
    crossOf(v, iu, b);
    for (int i = 0; i < 3; ++i) out[i] = a[i] + b[i];
}

double phaseRate(const double I[3], const double y[3]) {
    const double iy[3] = {y[0] / I[0], y[1] / I[1], y[2] / I[2]};
    double f[3], jf[3], jjf[3], ff[3];
    crossOf(y, iy, f);
    secondDerivative(I, y, f, jf);
    secondDerivative(I, y, jf, jjf);
    secondDerivative(I, f, f, ff);
    double along = 0, norm = 0;
    for (int i = 0; i < 3; ++i) {
        along += (jjf[i] / 12 - ff[i] / 24) * f[i];
        norm += f[i] * f[i];
    }
    return along / norm;
}

}  // namespace

double midpointPhaseIntegral(const Case& c, double t) {
    double omega[3];
    omegaOf(c, omega);
    const ExactMotion m = exactMotionFromMoments(c.moments, omega);
    const auto rate = [&](double s) {
        double w[3];
        exactOmegaAt(m, s, w);
        const double y[3] = {c.moments[0] * w[0], c.moments[1] * w[1], c.moments[2] * w[2]};
        return phaseRate(c.moments, y);
    };
    const int n = 20000;  // even
    const double dt = t / n;
    double sum = rate(0) + rate(t);
    for (int i = 1; i < n; ++i) sum += (i % 2 == 1 ? 4 : 2) * rate(i * dt);
    return sum * dt / 3;
}
