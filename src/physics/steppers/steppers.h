// The integrators: each prepares, for a body, a step h and a start, the
// stepper of one run (stepper.h), which then advances the state (omega, q)
// one step at a time. The body, the state and the method are apart: any
// integrator runs any body from any state.
#pragma once

#include "body.h"
#include "rigid_state.h"
#include "stepper.h"

// The steps that keep nothing from one step to the next, as plain
// functions: each advances `state` by h and returns how many times it
// evaluated the right-hand side of Euler's equations (or an exact sub-flow).
using StepFunction = int (*)(const Body& body, double h, RigidState& state);

// Classical RK4 on Euler's equations, as the window program steps omega,
// with a fourth-order step of the attitude after it (rk4.cpp).
int stepRk4(const Body& body, double h, RigidState& state);
// Explicit Euler on omega and on q, q then normalised (explicit_euler.cpp).
int stepExplicitEuler(const Body& body, double h, RigidState& state);
// A game engine's semi-implicit Euler: omega by an explicit gyroscopic
// term, then q by the new omega (engine_euler.cpp).
int stepEngineEuler(const Body& body, double h, RigidState& state);
// The same with the gyroscopic term left out: omega never changes.
int stepEngineEulerNoGyro(const Body& body, double h, RigidState& state);
// The implicit midpoint rule on (omega, q), solved to round-off
// (implicit_midpoint.cpp).
int stepImplicitMidpoint(const Body& body, double h, RigidState& state);
// Strang splitting into the exact rotations about the principal axes, the
// axes named outermost first (splitting.cpp).
int stepSplit123(const Body& body, double h, RigidState& state);
int stepSplit132(const Body& body, double h, RigidState& state);
int stepSplit213(const Body& body, double h, RigidState& state);
int stepSplit231(const Body& body, double h, RigidState& state);
int stepSplit312(const Body& body, double h, RigidState& state);
int stepSplit321(const Body& body, double h, RigidState& state);
// The discrete Moser-Veselov step (moser_veselov.cpp).
int stepMoserVeselov(const Body& body, double h, RigidState& state);
// The engines' implicit gyroscopic step: one Newton step of backward Euler
// on omega, then q by the new omega (engine_implicit.cpp).
int stepEngineImplicit(const Body& body, double h, RigidState& state);
// One closed-form step of length h (exact_step.cpp).
int stepExact(const Body& body, double h, RigidState& state);

// A run of a plain step function: the body and h kept, nothing else.
template <StepFunction F>
class FunctionStepper final : public Stepper {
  public:
    FunctionStepper(const Body& body, double h) : body_(body), h_(h) {}
    int step(RigidState& state) override { return F(body_, h_, state); }

  private:
    Body body_;
    double h_;
};

template <StepFunction F>
Prepared prepareFunction(const Body& body, double h, const RigidState& /*start*/) {
    return {std::make_unique<FunctionStepper<F>>(body, h), ""};
}

// The integrators that keep work from one step to the next.
// Preprocessed Moser-Veselov of orders 4, 6, 8, the modified moments worked
// out once per run (preprocessed_moser_veselov.cpp).
Prepared prepareDmv4(const Body& body, double h, const RigidState& start);
Prepared prepareDmv6(const Body& body, double h, const RigidState& start);
Prepared prepareDmv8(const Body& body, double h, const RigidState& start);
// The symmetric + rotation splitting (symmetric_rotation.cpp) and its
// order-4 triple jump (composition.cpp).
Prepared prepareSr2(const Body& body, double h, const RigidState& start);
Prepared prepareSr4(const Body& body, double h, const RigidState& start);
// Munthe-Kaas's Runge-Kutta of order 4 on the rotation group, L in the
// scene held from the start (rkmk4.cpp).
Prepared prepareRkmk4(const Body& body, double h, const RigidState& start);

// Which step bound the tools hold a method to, before a run (spin_checks.cpp
// decides, for every tool alike).
enum class StepBound {
    // The bounds measured for the window program's RK4: omega stays finite
    // and the attitude's estimated error stays under a degree (step_bound.h).
    RungeKutta,
    // Any step: the method's own prepare may refuse one, and a run whose
    // omega leaves the finite numbers stops there.
    Own,
};

// An integrator by its short name, with what the reader needs to choose it.
struct Integrator {
    const char* name;   // for --integrator
    const char* title;  // in words
    Prepare prepare;    // the stepper of one run
    int order;          // the published order
    StepBound bound;
};
// The physics core's integrators, the window program's first. The tools
// choose from these and the engines' settings (integrator_table.h).
const Integrator* physicsIntegrators(int* count);
