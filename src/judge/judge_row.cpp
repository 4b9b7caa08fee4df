// One row against the exact motion. With the run's first row at t0, omega0
// and q0, the exact motion is the closed form E(t - t0) from omega0, whose
// attitude starts at the identity; since q' = 1/2 q (0, omega) is unchanged
// by a constant factor on the left, the run's exact attitude is q0 E(t - t0).
#include <algorithm>
#include <cmath>

#include "exact_attitude.h"
#include "flips.h"
#include "judge.h"

namespace {

// The axis of the middle moment: the second of the three sorted, so of two
// equal moments the lower axis comes first.
int middleAxis(const double moments[3]) {
    int axes[3];
    axesByMoment(moments, axes);
    return axes[1];
}

double shareOf(const double moments[3], int axis, const double omega[3]) {
    const double size = std::sqrt(invariantsOf(moments, omega).momentumSquared);
    return size == 0.0 ? 0.0 : moments[axis] * omega[axis] / size;
}

}  // namespace

JudgeStart judgeStartOf(const ExactMotion& exact, const RunView& run) {
    JudgeStart start{};
    start.exact = exact;
    momentsOf(exact, start.moments);
    start.invariants = invariantsOf(start.moments, run.omega);
    start.middle = middleAxis(start.moments);
    start.t0 = run.t[0];
    start.q0 = run.q == nullptr ? Quaternion{1.0, 0.0, 0.0, 0.0}
                                : Quaternion{run.q[0], run.q[1], run.q[2], run.q[3]};
    return start;
}

RowJudgement judgeRow(const JudgeStart& start, double t, const double omega[3], const double* q) {
    RowJudgement r{};
    const Quaternion e = exactStateAt(start.exact, t - start.t0, r.exactOmega);
    r.exactQ = product(start.q0, e);
    const double* w = r.exactOmega;
    r.omegaError = std::hypot(std::hypot(omega[0] - w[0], omega[2] - w[2]), omega[1] - w[1]);
    r.attitudeDegrees = q == nullptr ? 0.0 : degreesBetween({q[0], q[1], q[2], q[3]}, r.exactQ);
    const Invariants now = invariantsOf(start.moments, omega);
    r.energyDrift = relativeDrift(now.twiceEnergy, start.invariants.twiceEnergy);
    r.momentumDrift = relativeDrift(now.momentumSquared, start.invariants.momentumSquared);
    r.middleShare = shareOf(start.moments, start.middle, omega);
    r.exactMiddleShare = shareOf(start.moments, start.middle, w);
    return r;
}
