// The engines' settings as integrators of the physics core's table, which
// appends them after its own. Each takes any step its engine takes (a
// refusal comes from its prepare: an engine not in this build, moments the
// engine will not hold). The order is the one measured on the attitude:
// first for every Euler-type step, second for MuJoCo's RK4 (fourth in
// omega, but its attitude is turned once by the stages' mean omega).
#include <cstring>

#include "engines.h"
#include "steppers.h"

std::vector<Integrator> engineIntegrators() {
    int count = 0;
    const EngineSetting* settings = engineSettings(&count);
    std::vector<Integrator> all;
    for (int i = 0; i < count; ++i) {
        const char* name = settings[i].name;
        int order = 1;
        if (std::strstr(name, "nogyro") != nullptr) {
            order = 0;
        }
        if (std::strcmp(name, "mujoco-rk4") == 0) {
            order = 2;
        }
        all.push_back({name, settings[i].title, settings[i].prepare, order, StepBound::Own});
    }
    return all;
}
