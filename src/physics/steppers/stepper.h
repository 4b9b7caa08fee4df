// One run's stepper. An integrator prepares it once for a body, a step h and
// a start, keeping whatever its method works out once per run (modified
// moments, an engine's world with its one body), and the run then asks it
// for one step at a time.
#pragma once

#include <memory>
#include <string>

#include "body.h"
#include "rigid_state.h"

class Stepper {
  public:
    Stepper() = default;
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;
    virtual ~Stepper() = default;
    // Advances `state` by one step of h and returns how many times it
    // evaluated the right-hand side of Euler's equations (or an exact
    // sub-flow). `state` is the start or what this stepper last left in it.
    virtual int step(RigidState& state) = 0;
};

// What a prepare gives: the run's stepper, or none and the reason in the
// tools' words (a step too large for the method, an engine that holds other
// moments than the ones it was given, an engine not in this build).
struct Prepared {
    std::unique_ptr<Stepper> stepper;
    std::string refusal;
};

using Prepare = Prepared (*)(const Body& body, double h, const RigidState& start);
