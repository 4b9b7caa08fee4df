// The one place where the engines' frames meet the project's. The project
// keeps omega in body axes and q taking body coordinates to the scene's; the
// engines keep their own (Bullet and ODE omega in world axes, Bullet's
// quaternion as x, y, z, w). Each adapter reads and writes through these.
#pragma once

#include "rigid_state.h"

// An engine's view of a state: omega in world axes and the attitude's
// four parts in w, x, y, z order.
struct WorldState {
    double omega[3];
    double q[4];
};

// omega_world = R(q) omega_body.
WorldState toWorld(const RigidState& state);
// omega_body = R(q)^T omega_world, with q normalised first (an engine's
// quaternion may carry its own round-off in its length).
void fromWorld(const WorldState& world, RigidState& state);

// The attitude alone, for the engines that keep omega in body axes already
// (MuJoCo's free joint).
void toParts(const Quaternion& q, double parts[4]);
Quaternion fromParts(const double parts[4]);
