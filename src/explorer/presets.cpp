// The explorer's six starts, keys 1 to 6. Each is a box, a spin and a step.
#include <string>

#include "motion.h"

namespace {

struct Preset {
    const char* name;
    double sides[3];
    double omega[3];
};

// Entry order is the index that presetName and applyPreset take; the first entry copies
// kWindowSides and kWindowOmega.
const Preset kPresets[] = {
    {"a 0.3 x 2.3 x 0.3 rod, a symmetric top (the first program's box)",
     {kWindowSides[0], kWindowSides[1], kWindowSides[2]},
     {kWindowOmega[0], kWindowOmega[1], kWindowOmega[2]}},
    {"the flip of a 1 x 2 x 3 box", {1.0, 2.0, 3.0}, {0.1, 1.0, 0.1}},
    {"a stable spin near the largest moment", {1.0, 2.0, 3.0}, {1.0, 0.1, 0.1}},
    {"a stable spin near the smallest moment", {1.0, 2.0, 3.0}, {0.1, 0.1, 1.0}},
    {"a start close to the separatrix", {1.0, 2.0, 4.0}, {0.5, 1.0, 0.50001}},
    {"a symmetric top", {2.0, 2.0, 0.6}, {0.5, 0.2, 3.0}},
};

}  // namespace

// Counted from the array itself, so an added entry needs no other change.
int presetCount() { return static_cast<int>(sizeof kPresets / sizeof kPresets[0]); }

const char* presetName(int index) { return kPresets[index].name; }

// Index is not checked: callers must keep 0 <= index < presetCount().
void applyPreset(Motion& m, int index) {
    const Preset& p = kPresets[index];
    SpinOptions start;
    for (int i = 0; i < 3; ++i) {
        start.sides[i] = p.sides[i];
        start.omega[i] = p.omega[i];
    }
    // The exact motion comes first because chooseStepIfNotGiven picks the step from it.
    const ExactMotion exact = exactMotionOf(start);
    chooseStepIfNotGiven(start, exact);
    keepExactMotion(m, start, exact);
    m.start = start;
    m.name = p.name;
    m.preset = index;
    // A lesson of -1 makes readoutText leave out its "what to see" line.
    m.lesson = -1;
}
