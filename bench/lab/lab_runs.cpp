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

// The starting rate is L_i / I_i on each principal axis; a zero moment gives an infinite or NaN
// component.
void omegaOf(const Case& c, double omega[3]) {
    for (int i = 0; i < 3; ++i) omega[i] = c.momentum[i] / c.moments[i];
}

// The relative change of an invariant: now = 2.04 against start = 2 gives 0.02. The start must be
// nonzero.
double relative(double now, double start) { return std::fabs(now / start - 1); }

}  // namespace

// The largest moment is checked against the sum of the other two, within 1e-12 of the largest.
// Moments 1, 2, 3 give 3 against 3, a flat plate. Moments 1, 1, 3 give 3 against 2, no real body.
// Moments 2, 2, 3 give a solid.
std::string bodyKind(const Case& c) {
    const double* I = c.moments;
    const double largest = std::max({I[0], I[1], I[2]});
    const double others = I[0] + I[1] + I[2] - largest;
    if (std::fabs(largest - others) <= 1e-12 * largest) return "a flat plate";
    return largest > others ? "no real body" : "a solid";
}

// Both drifts are maxima over every step, each measured from the starting invariants. Evaluations
// sums what each step reports. The attitude is compared only once, at the end.
Run run(const Integrator& integrator, const Case& c, double h, double T) {
    double omega[3];
    omegaOf(c, omega);
    RigidState s = startState(omega);
    const Invariants start = invariantsOf(c.moments, omega);
    // The step count is rounded, so the run ends at steps * h rather than T. For example, T = 10
    // and h = 0.3 give 33 steps and an end at 9.9, and the closed form is read at that same time
    // below.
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

// The stepper is prepared outside the timed span. A fresh state for each repeat makes every repeat
// time identical work, and the least time per step is kept.
double nanosecondsPerStep(const Integrator& integrator, const Case& c, double h) {
    using Clock = std::chrono::steady_clock;
    double omega[3];
    omegaOf(c, omega);
    const Body body = momentsBody(c.moments);
    // Short runs, each over the same first 256 steps: one that the machine
    // did not interrupt is likely among them.
    const long steps = 256;
    double best = HUGE_VAL;
    // Each run's final rate is written into a volatile, which keeps the step loop's result in use
    // so the timed loop cannot be dropped.
    volatile double sink = 0;
    for (int repeat = 0; repeat < 31; ++repeat) {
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
    // The rate at the start is needed before the first step, as the left end of the first
    // interval's cubic.
    eulerRate(body, s.omega, rate);
    double last = s.omega[axis];
    double lastRate = rate[axis];
    const long steps = std::lround(T / h);
    const auto stepper = integrator.prepare(body, h, s).stepper;
    for (long n = 1; n <= steps; ++n) {
        stepper->step(s);
        eulerRate(body, s.omega, rate);
        const double now = s.omega[axis];
        // Only a strict change of sign between two successive steps counts. The crossing is read
        // on the interval that starts at h (n - 1) and has length h, using the values and Euler
        // rates at both ends.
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
    // The sign reference is the start value, or the value at t = 1e-6 when the component starts at
    // zero.
    const double sign = omega[axis] != 0 ? omega[axis] : at(1e-6);
    while (at(b) * sign > 0 && b < 1e3) a = b, b += 1e-3;
    // The scan above moves in brackets of 1e-3 up to t = 1e3, so two crossings inside one bracket
    // are passed over. The 200 halvings then shrink the bracket to adjacent doubles.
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
        // Steps are taken while the time is short of t by more than half a step, which ends on the
        // step nearest t: h = 0.5 and t = 1.2 stop after 2 steps, at 1.0. The worst error carries
        // over between times, so each entry covers everything before it.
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
    // A step counts as too large when prepare gives no stepper or when the first step leaves the
    // state non-finite.
    const auto finite = [&](double h) {
        RigidState s = startState(omega);
        const Prepared p = integrator.prepare(body, h, s);
        if (p.stepper == nullptr) return false;
        p.stepper->step(s);
        return isFinite(body, s);
    };
    if (finite(high)) return high;
    double low = 0;
    // Bisection keeps low finite and high not, until the bracket is within 1e-3 of the current
    // high. Low stays 0 if no step tried is finite.
    while (high - low > 1e-3 * high) {
        const double mid = 0.5 * (low + high);
        (finite(mid) ? low : high) = mid;
    }
    return low;
}
