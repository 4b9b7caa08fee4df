// The integrators the tools offer, by short name: the physics core's own,
// then (in a build with the engines) the engines' settings.
#pragma once

#include "steppers.h"

// Every integrator, the window program's first.
const Integrator* integrators(int* count);
// The integrator with this name, or none.
const Integrator* findIntegrator(const char* name);
