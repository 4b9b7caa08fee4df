// The one place the explorer meets an integrator: it readies the chosen one
// for a run and asks it for one step at a time.
#include "integrator_table.h"
#include "motion.h"

void prepareStepper(Motion& m) {
    if (m.integrator == nullptr) {
        m.integrator = findIntegrator("rk4");
    }
    m.stepper = m.integrator->prepare(m.body, m.start.step, m.state).stepper;
}

bool stepState(Motion& m) {
    if (m.stepper == nullptr) {
        return false;
    }
    m.stepper->step(m.state);
    return true;
}

const Integrator* integratorAfter(const Integrator* integrator) {
    int count = 0;
    const Integrator* all = integrators(&count);
    const long index = integrator == nullptr ? 0 : integrator - all;
    return &all[(index + 1) % count];
}
