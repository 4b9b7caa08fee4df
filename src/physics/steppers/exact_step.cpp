// One closed-form step of length h: the exact motion from the present omega
// at the identity (exact_motion.cpp, exact_attitude.cpp), taken to h and
// composed onto the present attitude, q <- q q_exact(h). No error a step
// beyond round-off, at the closed form's cost: the lab's reference row.
#include "evaluation_count.h"
#include "exact_attitude.h"
#include "exact_motion.h"
#include "steppers.h"

int stepExact(const Body& body, double h, RigidState& state) {
    evaluated();
    const ExactMotion motion = exactMotionFromMoments(body.moments, state.omega);
    const Quaternion turn = exactStateAt(motion, h, state.omega);
    state.q = product(state.q, turn);
    return 1;
}
