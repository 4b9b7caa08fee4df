// The motion's record, sampled by the motion's own time (not the clock's),
// so that a plot or a table of it looks the same at any speed: a fixed
// number of samples per time unit, more where omega turns fast, each taken
// at the step that reaches it. The plots of the page and its CSV read it.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "exact_attitude.h"
#include "invariants.h"
#include "motion.h"

namespace {

// The spacing of the samples: 20 a time unit, and at least 40 a turn at the
// fastest rate, never closer than one step.
double sampleSpacingOf(const Motion& e) {
    return std::fmax(e.start.step, std::fmin(0.05, turnTime(e) / 40.0));
}

// A number as the shortest text that reads back as it: 0.1, not
// 0.10000000000000001.
std::string shortest(double v) {
    char text[32];
    for (int digits = 1; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v) {
            return text;
        }
    }
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string listed(const double v[3]) {
    return shortest(v[0]) + "," + shortest(v[1]) + "," + shortest(v[2]);
}

// What the record is of, as comment lines before the header: the body, omega
// at the start, the integrator and its step.
std::string csvComments(const Motion& m) {
    const SpinOptions& s = m.start;
    const std::string body =
        s.momentsGiven ? "moments " + listed(s.moments) : "sides " + listed(s.sides);
    const std::string integrator = m.integrator != nullptr ? m.integrator->name : "rk4";
    return "# spinning-box explorer: " + std::string(m.name) + "\n# body: " + body +
           "\n# omega at t = 0: " + listed(s.omega) + "\n# integrator: " + integrator +
           "\n# step: " + shortest(s.step) + (s.stepGiven ? " (given)" : " (chosen)") + "\n";
}

}  // namespace

void recordSample(Motion& e) {
    MotionSample s{};
    s.step = e.steps;
    s.t = motionTime(e);
    for (int i = 0; i < 3; ++i) {
        s.omega[i] = e.state.omega[i];
    }
    s.attitude = e.state.q;
    s.exactAttitude = exactStateAt(e.exact, s.t, s.exact);
    const Drifts drifts = driftsNow(e);
    s.drift2E = drifts.twiceEnergy;
    s.driftL2 = drifts.momentumSquared;
    s.attitudeErrorDegrees = degreesBetween(s.attitude, s.exactAttitude);
    s.middleShare = middleShareOf(e, e.state.omega);
    s.flips = e.flipCount.flips;
    countFlip(e.exactFlips, middleShareOf(e, s.exact));
    e.samples.push_back(s);
    if (e.samples.size() > kMostSamples) {
        e.samples.pop_front();
        ++e.samplesDropped;
    }
}

void restartSamples(Motion& e) {
    e.samples.clear();
    e.samplesDropped = 0;
    e.sampleSpacing = sampleSpacingOf(e);
    recordSample(e);
    e.sampleDue = e.sampleSpacing;
}

void sampleIfDue(Motion& e) {
    if (dueNow(e, e.sampleSpacing, e.sampleDue)) {
        recordSample(e);
    }
}

std::string samplesCsv(const Motion& m) {
    std::string out = csvComments(m);
    out +=
        "step,t,omega1,omega2,omega3,exact_omega1,exact_omega2,exact_omega3,energy_drift,"
        "momentum_drift,attitude_w,attitude_x,attitude_y,attitude_z,exact_attitude_w,"
        "exact_attitude_x,exact_attitude_y,exact_attitude_z,attitude_error_degrees,"
        "middle_axis_along_L\n";
    char line[512];
    for (const MotionSample& s : m.samples) {
        const Quaternion& q = s.attitude;
        const Quaternion& x = s.exactAttitude;
        std::snprintf(line, sizeof line,
                      "%ld,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,"
                      "%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
                      s.step, s.t, s.omega[0], s.omega[1], s.omega[2], s.exact[0], s.exact[1],
                      s.exact[2], s.drift2E, s.driftL2, q.w, q.x, q.y, q.z, x.w, x.x, x.y, x.z,
                      s.attitudeErrorDegrees, s.middleShare);
        out += line;
    }
    return out;
}
