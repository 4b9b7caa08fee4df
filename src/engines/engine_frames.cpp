// Body and world axes: omega_world = R(q) omega_body, R(q) being the
// rotation that takes body coordinates to the scene's.
#include "engine_frames.h"

void toParts(const Quaternion& q, double parts[4]) {
    parts[0] = q.w;
    parts[1] = q.x;
    parts[2] = q.y;
    parts[3] = q.z;
}

Quaternion fromParts(const double parts[4]) {
    return normalized(Quaternion{parts[0], parts[1], parts[2], parts[3]});
}

WorldState toWorld(const RigidState& state) {
    WorldState world{};
    rotate(state.q, state.omega, world.omega);
    toParts(state.q, world.q);
    return world;
}

RigidState fromWorld(const WorldState& world) {
    RigidState state{};
    state.q = fromParts(world.q);
    rotate(conjugate(state.q), world.omega, state.omega);
    return state;
}
