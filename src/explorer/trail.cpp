// The trail of the middle-moment axis's tip (the axis that flips), and
// omega in the scene at the same times, on Poinsot's herpolhode: a hundred
// points a turn, never closer than a step, taken by the motion's time as
// the record is, and kept over the last three turns of that time, so that
// the trail covers the same stretch of the motion at any step.
#include <cmath>

#include "motion.h"

namespace {

constexpr double kTrailTurns = 3.0;

void dropOldestTrailPoint(Motion& m) {
    m.trailStart = (m.trailStart + 1) % kTrailPoints;
    --m.trailCount;
}

void addTrailPoint(Motion& m) {
    if (m.trailCount == kTrailPoints) {
        dropOldestTrailPoint(m);
    }
    double tip[3] = {0.0, 0.0, 0.0};
    tip[m.trailAxis] = 0.5 * m.start.sides[m.trailAxis];
    const int slot = (m.trailStart + m.trailCount) % kTrailPoints;
    rotate(m.state.q, tip, m.trail[slot]);
    rotate(m.state.q, m.state.omega, m.herpolhode[slot]);
    m.trailTimes[slot] = motionTime(m);
    ++m.trailCount;
}

}  // namespace

void restartTrail(Motion& m) {
    m.trailSpacing = std::fmax(m.start.step, turnTime(m) / 100.0);
    m.trailStart = 0;
    m.trailCount = 0;
    addTrailPoint(m);
    m.trailDue = m.trailSpacing;
}

void trailIfDue(Motion& m) {
    if (!dueNow(m, m.trailSpacing, m.trailDue)) {
        return;
    }
    addTrailPoint(m);
    const double oldest = motionTime(m) - kTrailTurns * turnTime(m);
    while (m.trailCount > 1 && m.trailTimes[m.trailStart] < oldest) {
        dropOldestTrailPoint(m);
    }
}
