// The readouts: the time, the box and what its moment numbers are, what
// the exact motion does, the box stepped here (its integrator, how far it
// is from the exact box, its flips beside the exact motion's, its 2E and
// |L|^2 at the start and now), the speed and what each colour is. Each line
// says which box it is about: "the exact motion" is the closed form (the
// blue outline), "the box here" the one the integrator steps.
#include <cmath>
#include <cstdio>
#include <string>

#include "exact_attitude.h"
#include "explorer.h"
#include "flips.h"
#include "invariants.h"
#include "step_bound.h"

namespace {

std::string format(const char* pattern, double value) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A speed as a person reads it: 4, 1.5, or 1/8 rather than 0.125.
std::string speedText(double speed) {
    const double inverse = 1.0 / speed;
    if (speed < 1.0 && inverse == std::floor(inverse)) {
        return format("1/%.0f", inverse);
    }
    return format("%g", speed);
}

// "axis 2 (y)": the body axes are numbered as the sides are given.
std::string axisName(int axis) {
    const char* letters[3] = {"x", "y", "z"};
    return format("axis %.0f", axis + 1.0) + " (" + letters[axis] + ")";
}

// Which side of the box an axis runs along, by its moment: the smallest
// moment's axis runs along the longest side, the largest's along the
// shortest.
int axisOfMoment(const double moments[3], bool largest) {
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        if (largest ? moments[i] > moments[best] : moments[i] < moments[best]) {
            best = i;
        }
    }
    return best;
}

// What the exact motion does, in words, by the one flip rule (flips.cpp):
// it flips when the middle axis's share of L reaches past 1/sqrt 2 each way.
std::string kindOf(const Motion& e) {
    const ExactMotion& m = e.exact;
    double moments[3];
    momentsOf(m, moments);
    switch (m.kind) {
        case MotionKind::Rest:
            return "at rest";
        case MotionKind::Steady: {
            if (moments[0] == moments[1] && moments[1] == moments[2]) {
                return "a steady spin: with three moments equal, omega never changes";
            }
            const int axis =
                std::fabs(m.start[0]) > 0.0 ? 0 : (std::fabs(m.start[1]) > 0.0 ? 1 : 2);
            if (axis == e.middleAxis) {
                return "a steady spin about the middle axis, " + axisName(axis) +
                       ": steady but unstable, the least nudge and it flips";
            }
            return "a steady spin about " + axisName(axis) + "; it never changes";
        }
        case MotionKind::Symmetric:
            return "a symmetric top: omega precesses about " + axisName(symmetricTopOf(m).axis) +
                   "; with two moments equal there is no middle axis and no flip";
        case MotionKind::Elliptic: {
            const double reach =
                middleShareReach(moments, e.startInvariants[0], e.startInvariants[1]);
            if (reach > kFlipShare) {
                return "flipping: the middle axis, " + axisName(e.middleAxis) +
                       format(", turns over every %.4g time units", 0.5 * m.period);
            }
            const bool largest =
                e.startInvariants[1] > moments[e.middleAxis] * e.startInvariants[0];
            const int axis = axisOfMoment(moments, largest);
            return "wobbling about " + axisName(axis) +
                   (largest ? ", the largest moment's (along the box's shortest side)"
                            : ", the smallest moment's (along the box's longest side)") +
                   format("; the middle axis swings to %.2f of L and back, never turning over",
                          reach);
        }
        case MotionKind::Separatrix:
            return "on the separatrix: the middle axis, " + axisName(e.middleAxis) +
                   ", turns over at most once, ever more slowly";
    }
    return "";
}

// The step and why it is what it is, in words.
std::string stepText(const Motion& e) {
    const std::string step = format("step %.3g", e.start.step);
    if (e.lost) {
        return step + ": its numbers blew up (r starts again)";
    }
    if (e.start.stepGiven) {
        return step + ", as given";
    }
    return step + format(", chosen to keep within %g degrees of the exact box", kChosenGapDegrees) +
           " over 100 time units";
}

// An invariant at the start and now, and its drift.
std::string invariantText(const char* name, double start, double now, double drift) {
    return std::string(name) + format(" %.4g at the start, ", start) + format("%.4g now", now) +
           " (drift of " + name + format(": %.2e)", drift);
}

}  // namespace

std::string readoutText(const Explorer& explorer) {
    const Motion& e = explorer.motion;
    const Run& r = explorer.run;
    double moments[3];
    momentsOf(e.exact, moments);
    const Drifts drifts = driftsNow(e);
    const Invariants now = invariantsOf(moments, e.state.omega);
    std::string text = std::string(e.name) + (r.running ? "" : " (stopped)") + "\n";
    if (e.lesson >= 0) {
        text += std::string("what to see: ") + lessonSentence(e.lesson) + "\n";
    }
    text += format("t = %.2f time units\n", motionTime(e));
    text += format("sides %.4g", e.start.sides[0]) + format(" x %.4g", e.start.sides[1]) +
            format(" x %.4g along axes 1, 2, 3 (x, y, z); ", e.start.sides[2]) +
            format("moments I1 %.4g, ", moments[0]) + format("I2 %.4g, ", moments[1]) +
            format("I3 %.4g about them: ", moments[2]) +
            "each the other two sides squared and added, 12 I over the mass\n";
    text += std::string(explorer.view.construction ? "the exact motion: "
                                                   : "the exact motion (blue outline): ") +
            kindOf(e) + "\n";
    text +=
        "the box here: stepped by " + std::string(e.integrator->name) + ", " + stepText(e) + "\n";
    text += std::string(e.integrator->name) + ": " + methodNote(*e.integrator) + "\n";
    text += format("the box here is %.3g degrees from the exact box\n", attitudeGapDegrees(e));
    if (e.middleAxis >= 0) {
        text += format("flips: %.0f by the box here", static_cast<double>(e.flipCount.flips)) +
                (e.flipGap > 0.0 ? format(" (the last %.4g apart)", e.flipGap) : std::string()) +
                format(", %.0f by the exact motion\n", static_cast<double>(e.exactFlips.flips));
    }
    text += invariantText("2E", e.startInvariants[0], now.twiceEnergy, drifts.twiceEnergy) + "\n";
    text +=
        invariantText("|L|^2", e.startInvariants[1], now.momentumSquared, drifts.momentumSquared) +
        "\n";
    text += "speed: " + speedText(r.speed) + (r.speed == 1.0 ? " time unit" : " time units") +
            " a second" + (r.slowed ? std::string(", slowed: frames fall behind") : std::string()) +
            "\n";
    if (explorer.view.construction) {
        text +=
            "Poinsot: the energy ellipsoid (brown, turning with the box) rolls without "
            "slipping on the invariable plane (grey grid, fixed, across L), touching it at "
            "omega's tip; ";
        text += e.exact.kind == MotionKind::Symmetric
                    ? "the pale blue body cone rolls on the pale pink space cone; their rims are "
                      "the polhode (blue, omega's path in the box) and the herpolhode (magenta, "
                      "its path on the plane) (p: the box)\n"
                    : "blue polhode: omega's path on the ellipsoid; magenta herpolhode: its path "
                      "on the plane (p: the box)\n";
    } else {
        text +=
            "purple L, orange omega, blue the exact box's outline, grey the middle axis's "
            "trail; each face strong at its axis's + end, pale at its - end\n";
    }
    text +=
        "strip: the middle axis's share of L; a flip crosses both dashed lines (+-0.71), "
        "a green tick each\n";
    return text;
}

const char* whatYouSee() {
    return "The box turns freely: no force or torque acts on it. Its angular\n"
           "momentum L (purple) stays fixed in space, while omega (orange), the axis\n"
           "it turns about at each moment, wanders. Seen from the body, L moves on a\n"
           "sphere along a closed curve set by the energy, the polhode (blue, in the\n"
           "corner). Two great circles through the middle axis, the separatrices\n"
           "(red), part the polhodes that circle the largest axis from those that\n"
           "circle the smallest. A spin near the middle axis starts beside them and\n"
           "runs round to the other side: the box turns over, the flip (the\n"
           "tennis-racket effect), and the middle axis's strong and pale faces\n"
           "change places. A flip is counted when the middle axis comes nearer L\n"
           "than any other axis (its share of L past 0.71), then nearer -L.\n";
}
