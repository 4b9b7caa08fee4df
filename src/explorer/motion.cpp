// The motion the explorer shows: omega and the attitude stepped by the chosen
// integrator (the window program's RK4 unless another is chosen), and the
// closed form beside them, all from the same start.
#include <cmath>

#include "euler_rate.h"
#include "exact_attitude.h"
#include "invariants.h"
#include "motion.h"

void keepExactMotion(Motion& m, const SpinOptions& start, const ExactMotion& exact) {
    m.exact = exact;
    m.exactStart = start;
    m.exactKept = true;
    double moments[3];
    momentsOf(m.exact, moments);
    for (int i = 0; i < 3; ++i) {
        m.momentum[i] = moments[i] * start.omega[i];
    }
    const Invariants invariants = invariantsOf(moments, start.omega);
    m.startInvariants[0] = invariants.twiceEnergy;
    m.startInvariants[1] = invariants.momentumSquared;
    // The axis of the middle moment: neither the largest nor the smallest.
    const int largest = moments[0] >= moments[1] ? (moments[0] >= moments[2] ? 0 : 2)
                                                 : (moments[1] >= moments[2] ? 1 : 2);
    const int smallest = moments[0] < moments[1] ? (moments[0] < moments[2] ? 0 : 2)
                                                 : (moments[1] < moments[2] ? 1 : 2);
    m.trailAxis = largest != smallest ? 3 - largest - smallest : 1;
    m.middleAxis = middleAxisOf(moments);
    m.poinsot = poinsotPictureOf(m.exact);
    // Omega in the body over one period, the polhode of Poinsot's construction.
    m.poinsotPolhode.count = 0;
    if (std::isfinite(m.exact.period) && m.exact.period > 0.0) {
        m.poinsotPolhode.count = kCurvePoints;
        for (int k = 0; k < kCurvePoints; ++k) {
            exactOmegaAt(m.exact, m.exact.period * k / (kCurvePoints - 1),
                         m.poinsotPolhode.points[k]);
        }
    }
}

void resetMotion(Motion& m) {
    m.body = boxBody(m.start.sides);
    m.state = startState(m.start.omega);
    m.steps = 0;
    m.lost = false;
    prepareStepper(m);
    if (!m.exactKept || !sameBodyAndSpin(m.exactStart, m.start)) {
        keepExactMotion(m, m.start, exactMotionOf(m.start));
    }
    restartTrail(m);
    const double share = middleShareOf(m, m.start.omega);
    m.flipCount = FlipCount{};
    m.exactFlips = FlipCount{};
    countFlip(m.flipCount, share);
    m.lastFlip = 0.0;
    m.flipGap = 0.0;
    restartSamples(m);
    ++m.starts;
    const double* s = m.start.sides;
    m.size = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
}

double middleShareOf(const Motion& m, const double omega[3]) {
    // Of this omega's own |L|, which an integrator may have let drift.
    const Invariants now = invariantsOf(m.body.moments, omega);
    const double size = std::sqrt(now.momentumSquared);
    return size > 0.0 && m.middleAxis >= 0
               ? m.body.moments[m.middleAxis] * omega[m.middleAxis] / size
               : 0.0;
}

Drifts driftsNow(const Motion& m) {
    double moments[3];
    momentsOf(m.exact, moments);
    const Invariants now = invariantsOf(moments, m.state.omega);
    return {relativeDrift(now.twiceEnergy, m.startInvariants[0]),
            relativeDrift(now.momentumSquared, m.startInvariants[1])};
}

double attitudeGapDegrees(const Motion& m) {
    double w[3];
    const Quaternion exact = exactStateAt(m.exact, motionTime(m), w);
    return degreesBetween(m.state.q, exact);
}

double sceneScale(const Motion& m) { return m.size / 2.34; }

void stepMotion(Motion& m) {
    if (m.lost) {
        return;
    }
    const RigidState before = m.state;
    if (!stepState(m) || !isFinite(m.body, m.state)) {
        // An unstable method at a large step: keep the last state it had.
        m.state = before;
        m.lost = true;
        return;
    }
    ++m.steps;
    const double t = motionTime(m);
    const double share = middleShareOf(m, m.state.omega);
    if (countFlip(m.flipCount, share)) {
        m.flipGap = m.flipCount.flips > 1 ? t - m.lastFlip : 0.0;
        m.lastFlip = t;
    }
    trailIfDue(m);
    sampleIfDue(m);
}
