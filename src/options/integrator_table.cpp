// The tools' one table of integrators: the physics core's, then the
// engines' settings when the build has the engine adapters (the page's
// build has none).
#include "integrator_table.h"

#include <cstring>
#include <vector>

#ifdef SPINNING_BOX_ENGINES
#include "engines.h"
#endif

namespace {

std::vector<Integrator> table() {
    int count = 0;
    const Integrator* own = physicsIntegrators(&count);
    std::vector<Integrator> all(own, own + count);
#ifdef SPINNING_BOX_ENGINES
    for (const Integrator& engine : engineIntegrators()) {
        all.push_back(engine);
    }
#endif
    return all;
}

const std::vector<Integrator>& all() {
    static const std::vector<Integrator> kAll = table();
    return kAll;
}

}  // namespace

const Integrator* integrators(int* count) {
    *count = static_cast<int>(all().size());
    return all().data();
}

const Integrator* findIntegrator(const char* name) {
    for (const Integrator& integrator : all()) {
        if (std::strcmp(integrator.name, name) == 0) {
            return &integrator;
        }
    }
    return nullptr;
}
