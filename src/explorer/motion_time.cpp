// The motion's own time, n h, and what the explorer measures by it: a turn,
// and when a thing taken at a fixed spacing of that time is due, so that
// the record and the trail look the same at any step and any speed.
#include <cmath>

#include "motion.h"

double motionTime(const Motion& m) { return static_cast<double>(m.steps) * m.start.step; }

// A turn: the time omega takes to turn the box once about itself at the
// fastest rate of the motion, 2 pi / max |omega|; one time unit at rest.
double turnTime(const Motion& m) {
    return m.exact.maxRate > 0.0 ? 2.0 * M_PI / m.exact.maxRate : 1.0;
}

// Due by the motion's time n h, half a step early, and the next one set at
// a whole number of spacings rather than by adding a spacing, so that
// rounding in a sum of spacings never skips or doubles one, and a step
// longer than the spacing takes one at every step without falling behind.
bool dueNow(const Motion& m, double spacing, double& due) {
    const double t = motionTime(m);
    if (t + 0.5 * m.start.step < due) {
        return false;
    }
    due = (std::floor(t / spacing + 0.5) + 1.0) * spacing;
    return true;
}
