// ODE: one body in a world stepped by dWorldStep. ODE keeps omega in world
// axes (double precision); its step is semi-implicit Euler. With the body's
// gyroscopic mode on, omega is linearly implicit in the gyroscopic term with
// the momentum L0 = I omega0 held: I (omega1 - omega0) + h omega1 x L0 = 0
// (which keeps the direction of the turn but lets |L| grow and 2E fall);
// then q by the new omega, to first order (q + h/2 (0, omega) q, normalised)
// unless finite rotation mode is set.
#include <ode/ode.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine_frames.h"
#include "engines.h"

namespace {

class OdeStepper final : public Stepper {
  public:
    explicit OdeStepper(double h) : h_(h) {
        dInitODE2(0);
        world_ = dWorldCreate();
        dWorldSetGravity(world_, 0, 0, 0);
        dWorldSetDamping(world_, 0, 0);
        dWorldSetAutoDisableFlag(world_, 0);
        body_ = dBodyCreate(world_);
    }
    ~OdeStepper() override {
        dWorldDestroy(world_);
        dCloseODE();
    }

    // False if ODE holds other moments than it was given.
    bool place(const Body& body, int gyroscopic, const RigidState& start) {
        dMass mass;
        dMassSetParameters(&mass, 1, 0, 0, 0, body.moments[0], body.moments[1], body.moments[2], 0,
                           0, 0);
        dBodySetMass(body_, &mass);
        dBodySetGyroscopicMode(body_, gyroscopic);
        dBodySetDamping(body_, 0, 0);
        dBodySetAutoDisableFlag(body_, 0);
        dBodySetMaxAngularSpeed(body_, dInfinity);
        const WorldState w = toWorld(start);
        dBodySetQuaternion(body_, w.q);
        dBodySetAngularVel(body_, w.omega[0], w.omega[1], w.omega[2]);
        dMass held;
        dBodyGetMass(body_, &held);
        const double diagonal[3] = {held.I[0], held.I[5], held.I[10]};
        const double off[3] = {held.I[1], held.I[2], held.I[6]};
        for (int i = 0; i < 3; ++i) {
            if (diagonal[i] != body.moments[i] || off[i] != 0) {
                return false;
            }
        }
        return true;
    }

    int step(RigidState& state) override {
        dWorldStep(world_, h_);
        const dReal* q = dBodyGetQuaternion(body_);
        const dReal* omega = dBodyGetAngularVel(body_);
        fromWorld(WorldState{{omega[0], omega[1], omega[2]}, {q[0], q[1], q[2], q[3]}}, state);
        return 1;
    }

  private:
    double h_;
    dWorldID world_;
    dBodyID body_;
};

Prepared prepareWith(const Body& body, double h, const RigidState& start, int gyroscopic) {
    auto stepper = std::make_unique<OdeStepper>(h);
    if (!stepper->place(body, gyroscopic, start)) {
        return {nullptr, "ODE holds other moments of inertia than the body's"};
    }
    return {std::move(stepper), ""};
}

// A new body's gyroscopic mode.
int defaultGyroscopic() {
    dInitODE2(0);
    const dWorldID world = dWorldCreate();
    const int mode = dBodyGetGyroscopicMode(dBodyCreate(world));
    dWorldDestroy(world);
    dCloseODE();
    return mode;
}

}  // namespace

Prepared prepareOde(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, defaultGyroscopic());
}
Prepared prepareOdeNoGyro(const Body& body, double h, const RigidState& start) {
    return prepareWith(body, h, start, 0);
}

std::string odeAbout() {
    dInitODE2(0);
    const dWorldID world = dWorldCreate();
    const dBodyID body = dBodyCreate(world);
    dVector3 gravity;
    dWorldGetGravity(world, gravity);
    char text[640];
    std::snprintf(text, sizeof text,
                  "ODE %s, %s precision. A new body's gyroscopic mode: %s; its finite rotation "
                  "mode: %s (kept: the attitude is turned to first order and normalised). "
                  "Nothing to change: a new world and body already have gravity (%g, %g, %g), "
                  "angular damping %g, auto-disable %s and largest angular speed %s (the "
                  "adapter sets each again).",
                  SPIN_ODE_VERSION, sizeof(dReal) == 8 ? "double" : "single",
                  dBodyGetGyroscopicMode(body) != 0 ? "on" : "off",
                  dBodyGetFiniteRotationMode(body) != 0 ? "on" : "off", gravity[0], gravity[1],
                  gravity[2], dBodyGetAngularDamping(body),
                  dBodyGetAutoDisableFlag(body) != 0 ? "on" : "off",
                  std::isinf(dBodyGetMaxAngularSpeed(body)) ? "none" : "finite");
    dWorldDestroy(world);
    dCloseODE();
    return text;
}
