// Body and world axes: omega_world = R(q) omega_body, R(q) being the
// rotation that takes body coordinates to the scene's.
#include "engine_frames.h"

#include <cmath>

void toParts(const Quaternion& q, double parts[4]) {
    parts[0] = q.w;
    parts[1] = q.x;
    parts[2] = q.y;
    parts[3] = q.z;
}

// Divided by its length once (one square root, one division).
Quaternion fromParts(const double parts[4]) {
    const double inverse = 1.0 / std::sqrt(parts[0] * parts[0] + parts[1] * parts[1] +
                                           parts[2] * parts[2] + parts[3] * parts[3]);
    return {parts[0] * inverse, parts[1] * inverse, parts[2] * inverse, parts[3] * inverse};
}

WorldState toWorld(const RigidState& state) {
    WorldState world{};
    rotate(state.q, state.omega, world.omega);
    toParts(state.q, world.q);
    return world;
}

void fromWorld(const WorldState& world, RigidState& state) {
    state.q = fromParts(world.q);
    rotate(conjugate(state.q), world.omega, state.omega);
}
