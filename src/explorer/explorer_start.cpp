// What a start must pass before the explorer shows it, from the command
// line or from the web page's controls: one body, and a step (chosen, when
// none was given) that keeps the chosen integrator's bounds over 100 time
// units of steps. The start's exact motion is built here once, for both
// and for the motion that shows it.
#include <cmath>

#include "integrator_table.h"
#include "motion.h"
#include "option_values.h"

std::string prepareExplorerStart(SpinOptions& start, const Integrator* integrator,
                                 ExactMotion* exact) {
    std::string fault = checkOneBody(start);
    if (fault.empty()) {
        const ExactMotion motion = exactMotionOf(start);
        chooseStepIfNotGiven(start, motion);
        const double steps = std::ceil(100.0 / start.step);
        if (integrator == nullptr) {
            integrator = findIntegrator("rk4");
        }
        fault = checkStepBound(start, *integrator, static_cast<long>(std::fmin(steps, kMaxCount)),
                               motion);
        if (exact != nullptr) {
            *exact = motion;
        }
    }
    return fault;
}
