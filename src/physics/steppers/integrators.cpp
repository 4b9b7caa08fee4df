// The physics core's table of integrators, by short name. Adding a method
// touches its own file and this table; the tools' table (the engines'
// settings appended), the tests and the report go over the whole of it.
#include <vector>

#include "steppers.h"

namespace {

// Builds the entries once, and only all() calls it. Steppers that need nothing beyond the present
// state are wrapped by prepareFunction; sr4 and dmv4, dmv6 and dmv8 have their own prepare
// functions, which work out their sub-steps or modified moments once from the start state.
std::vector<Integrator> table() {
    // The order of these entries is the order that physicsIntegrators hands out, so it is also the
    // order of every list built from it.
    std::vector<Integrator> all = {
        {"rk4", "classical Runge-Kutta, the window program's step", prepareFunction<stepRk4>, 4,
         StepBound::RungeKutta},
        {"euler", "explicit Euler", prepareFunction<stepExplicitEuler>, 1, StepBound::Own},
        {"engine", "semi-implicit Euler with an explicit gyroscopic term",
         prepareFunction<stepEngineEuler>, 1, StepBound::Own},
        {"engine-nogyro", "semi-implicit Euler without the gyroscopic term",
         prepareFunction<stepEngineEulerNoGyro>, 0, StepBound::Own},
        {"midpoint", "implicit midpoint rule", prepareFunction<stepImplicitMidpoint>, 2,
         StepBound::Own},
        {"split123", "Strang splitting, rotations about axes 1, 2, 3 outermost first",
         prepareFunction<stepSplit123>, 2, StepBound::Own},
        {"split132", "Strang splitting, axes 1, 3, 2", prepareFunction<stepSplit132>, 2,
         StepBound::Own},
        {"split213", "Strang splitting, axes 2, 1, 3", prepareFunction<stepSplit213>, 2,
         StepBound::Own},
        {"split231", "Strang splitting, axes 2, 3, 1", prepareFunction<stepSplit231>, 2,
         StepBound::Own},
        {"split312", "Strang splitting, axes 3, 1, 2", prepareFunction<stepSplit312>, 2,
         StepBound::Own},
        {"split321", "Strang splitting, axes 3, 2, 1 (NO_SQUISH's order)",
         prepareFunction<stepSplit321>, 2, StepBound::Own},
        {"dmv", "discrete Moser-Veselov (RATTLE)", prepareFunction<stepMoserVeselov>, 2,
         StepBound::Own},
        {"rkmk4", "Runge-Kutta-Munthe-Kaas of order 4", prepareRkmk4, 4, StepBound::Own},
        {"dmv4", "preprocessed Moser-Veselov of order 4 (Hairer-Vilmart)", prepareDmv4, 4,
         StepBound::Own},
        {"dmv6", "preprocessed Moser-Veselov of order 6", prepareDmv6, 6, StepBound::Own},
        {"dmv8", "preprocessed Moser-Veselov of order 8", prepareDmv8, 8, StepBound::Own},
        {"engine-implicit", "an engine's implicit gyroscopic step (one Newton step)",
         prepareFunction<stepEngineImplicit>, 1, StepBound::Own},
        {"sr2", "symmetric + rotation splitting (three exact flows)", prepareSr2, 2,
         StepBound::Own},
        {"sr4", "Yoshida's triple jump of sr2, order 4", prepareSr4, 4, StepBound::Own},
        {"exact", "one closed-form step, the reference", prepareFunction<stepExact>, 0,
         StepBound::Own},
    };
    return all;
}

// A function-local static: the table is built on the first call, C++11 makes that first build
// happen once even with threads, and it is never changed after that.
const std::vector<Integrator>& all() {
    static const std::vector<Integrator> kAll = table();
    return kAll;
}

}  // namespace

// Writes the number of entries to *count, so count must not be null, and returns the first entry.
// The pointer stays valid for the whole program because kAll is never resized.
const Integrator* physicsIntegrators(int* count) {
    *count = static_cast<int>(all().size());
    // Both calls to all() return the same static vector, so this pointer and the count describe
    // the same table.
    return all().data();
}
