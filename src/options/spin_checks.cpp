// The checks on a body and a spin that go beyond one option's value: one
// body only, and a step the bounds allow. No command line here: the web
// page asks them too.
#include <cmath>

#include "integrator_table.h"
#include "option_values.h"
#include "spin_options.h"
#include "step_bound.h"
#include "steppers.h"

namespace {

// The order here is the order every caller indexes: the usage in spin_options.cpp pairs entry i
// with its i-th help text and value name, and addBodyOptions takes only the first two. Reordering
// the entries would attach the wrong help to an option.
const StartField kStartFields[] = {
    {"--sides",
     [](const std::string& text, SpinOptions& start) {
         // The text is kept even when the read fails. Its being non-empty is how checkOneBody
         // knows --sides was given.
         start.sidesText = text;
         return readSides(text, start.sides);
     }},
    {"--moments",
     [](const std::string& text, SpinOptions& start) {
         // readMoments also overwrites start.sides with the box that has these moments. The
         // integrators and sameBodyAndSpin then work from those sides.
         start.momentsGiven = true;
         start.momentsText = text;
         return readMoments(text, start.moments, start.sides);
     }},
    {"--omega",
     [](const std::string& text, SpinOptions& start) { return readOmega(text, start.omega); }},
    {"--step",
     [](const std::string& text, SpinOptions& start) {
         // Setting stepGiven keeps chooseStepIfNotGiven from replacing a step the user wrote.
         start.stepText = text;
         start.stepGiven = true;
         return readStep(text, start.step);
     }},
};

}  // namespace

// The count is taken from the array itself, so it stays at the number of entries (four) as entries
// change.
const StartField* startFields(int* count) {
    *count = static_cast<int>(sizeof kStartFields / sizeof kStartFields[0]);
    return kStartFields;
}

// A default SpinOptions has an empty sidesText, so only a --sides read through its start field can
// trigger this refusal.
std::string checkOneBody(const SpinOptions& options) {
    if (options.momentsGiven && !options.sidesText.empty()) {
        return "--moments: " + quote(options.momentsText) + " cannot go with --sides " +
               quote(options.sidesText) + ": give the sides or the moments";
    }
    return "";
}

// When --moments was given, the sides hold the box derived from them, but the motion is built from
// the given moments directly.
ExactMotion exactMotionOf(const SpinOptions& options) {
    return options.momentsGiven ? exactMotionFromMoments(options.moments, options.omega)
                                : exactMotionFromSides(options.sides, options.omega);
}

// The exact motion is built only when a step must be chosen, so a given step costs nothing here.
void chooseStepIfNotGiven(SpinOptions& options) {
    if (!options.stepGiven) {
        chooseStepIfNotGiven(options, exactMotionOf(options));
    }
}

void chooseStepIfNotGiven(SpinOptions& options, const ExactMotion& exact) {
    if (!options.stepGiven) {
        options.step = chooseStep(exact);
        // The chosen step's text is what checkStepBound quotes in "the step chosen, ..." messages.
        options.stepText = shortNumber(options.step);
    }
}

// Steps and texts are not compared, only what fixes the motion.
bool sameBodyAndSpin(const SpinOptions& a, const SpinOptions& b) {
    if (a.momentsGiven != b.momentsGiven) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Sides are compared even when moments were given, since readMoments filled them. Moments
        // are compared only then, as they stay at zero otherwise.
        if (a.sides[i] != b.sides[i] || a.omega[i] != b.omega[i] ||
            (a.momentsGiven && a.moments[i] != b.moments[i])) {
            return false;
        }
    }
    return true;
}

namespace {

// Past the bounds the integration could grow without limit, or the
// attitude stray from the truth, so a step is refused up front.
std::string checkRungeKuttaBound(const SpinOptions& o, const std::string& what, long steps,
                                 const ExactMotion& motion) {
    // The three measures are checked in a fixed order, and only the first one exceeded is
    // reported.
    const StepBounds bounds = stepBoundsOf(motion, o.step, steps);
    if (bounds.symmetricTurn > kMaxSymmetricTurn) {
        return what + ": |kappa * omega_s * h| is " + shortNumber(bounds.symmetricTurn) +
               ", more than 2.83";
    }
    // The drift and attitude refusals depend on the step count, so their prefix names it.
    const std::string over = what + " over " + std::to_string(steps) + " steps: ";
    if (bounds.driftMeasure > kMaxDriftMeasure) {
        return over + "steps * (h * Omega)^5 is " + shortNumber(bounds.driftMeasure) +
               ", more than " + shortNumber(kMaxDriftMeasure) + " (Omega " +
               shortNumber(motion.maxRate) + ")";
    }
    if (bounds.attitudeDegrees > kMaxAttitudeDegrees) {
        return over + "the attitude would stray about " + shortNumber(bounds.attitudeDegrees) +
               " degrees from the exact one, more than " + shortNumber(kMaxAttitudeDegrees);
    }
    return "";
}

}  // namespace

// Only Runge-Kutta integrators use the exact motion, so the others skip building it and pass an
// empty ExactMotion. The four-argument overload never reads it for them.
std::string checkStepBound(const SpinOptions& o, const Integrator& integrator, long steps) {
    return integrator.bound == StepBound::RungeKutta
               ? checkStepBound(o, integrator, steps, exactMotionOf(o))
               : checkStepBound(o, integrator, steps, ExactMotion{});
}

std::string checkStepBound(const SpinOptions& o, const Integrator& integrator, long steps,
                           const ExactMotion& exact) {
    // A step the user gave is quoted as written. A chosen one is shown as chooseStepIfNotGiven
    // printed it, with advice to give a smaller one.
    const std::string what =
        o.stepGiven ? "--step: " + quote(o.stepText) + " is too large for this box and spin"
                    : "--step: the step chosen, " + o.stepText +
                          ", is too large for this box and spin (give a smaller one)";
    // The bound is checked before prepare, so a Runge-Kutta step past the bounds is refused with
    // the bound's reason, not the integrator's.
    if (integrator.bound == StepBound::RungeKutta) {
        std::string refusal = checkRungeKuttaBound(o, what, steps, exact);
        if (!refusal.empty()) {
            return refusal;
        }
    }
    // The body is always the box of o.sides. When moments were given, these are the sides
    // readMoments derived.
    const Prepared prepared = integrator.prepare(boxBody(o.sides), o.step, startState(o.omega));
    // A null stepper means the integrator's own method refuses this step, and prepared.refusal
    // says why.
    if (prepared.stepper == nullptr) {
        return "--step: " + quote(o.stepText) + " " + prepared.refusal;
    }
    return "";
}

namespace {

// The integrators held to the Runge-Kutta bounds, by name.
std::string boundedNames() {
    // The names are joined with ", " in the order integrators() lists them.
    int count = 0;
    const Integrator* all = integrators(&count);
    std::string names;
    for (int i = 0; i < count; ++i) {
        if (all[i].bound == StepBound::RungeKutta) {
            names += (names.empty() ? "" : ", ") + std::string(all[i].name);
        }
    }
    return names;
}

}  // namespace

// The drift and attitude limits and the integrator names are filled in from the same constants and
// table the checks use, so the usage follows them.
std::string stepBoundHelp() {
    return "Bounds. A step too large for the box and spin is refused before anything\n"
           "is printed. Omega is the largest |omega| the motion reaches (the two\n"
           "invariants give it), N the number of steps:\n"
           "  three different moments: N * (H * Omega)^5 must be at most " +
           shortNumber(kMaxDriftMeasure) +
           ", which\n"
           "    keeps every number finite;\n"
           "  two equal moments: |kappa * omega_s * H| must be at most 2 sqrt 2 (2.83),\n"
           "    kappa * omega_s being the rate at which omega turns about the\n"
           "    symmetry axis s, past which the step grows without limit;\n"
           "  the attitude: the estimate of its error from the step alone,\n"
           "      1.5 (N |delta(H Omega)| + 3 H A (H nu)^5 M / 120\n"
           "           + 3e-4 N^2 (H Omega) (H nu)^7) radians,\n"
           "    must stay under " +
           shortNumber(kMaxAttitudeDegrees) +
           " degree: delta(x) = 2 (arg R(i x / 2) - x / 2), R the\n"
           "    Runge-Kutta polynomial; nu the rate at which omega turns, A the size of\n"
           "    its turning part; M = N^2 / 2 over the first four periods P of omega,\n"
           "    then (4 P / H) (N - 2 P / H). Near the separatrix the motion itself\n"
           "    amplifies every small error: attitude_error_degrees shows it.\n"
           "  These bounds hold for " +
           boundedNames() +
           "; the others take any step\n"
           "  their own method can take (a step too large for it is refused with its\n"
           "  reason), and a run stops with status 1 if omega leaves the finite\n"
           "  numbers.\n"
           "Moments are taken as I1 = B^2 + C^2, I2 = A^2 + C^2, I3 = A^2 + B^2 (or\n"
           "as given), and 2E = I1 W1^2 + I2 W2^2 + I3 W3^2.\n";
}
