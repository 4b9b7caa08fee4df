// The symmetric + rotation splitting's parts (symmetric_rotation.cpp), for
// sr2 itself and for the compositions built on it (composition.cpp).
#pragma once

#include "body.h"
#include "rigid_state.h"

// What a run of the splitting fixes once: the axes, a the smallest moment's,
// b the middle one's, c the largest one's; the rotation's rate factor
// 1/I_a - 1/I_b; the symmetric top's 1/I_c - 1/I_b; and |y|, which every
// flow keeps.
struct SymmetricRotation {
    int a, b, c;
    double rotation;
    double top;
    double middle;  // I_b
    double size;    // |y| = |I omega|
};
SymmetricRotation symmetricRotationOf(const Body& body, const RigidState& start);

// One step of length h, its turn about y (by h |y| / I_b) given by the
// cosine and sine of its half angle, worked out once per run.
struct SubStep {
    double h;
    double cosHalf;
    double sinHalf;
};
SubStep subStepOf(const SymmetricRotation& split, double h);

// R(h/2) S(h) R(h/2) for each of `count` sub-steps in turn: three exact
// flows, three sine-cosine pairs, each.
void symmetricRotationSteps(const SymmetricRotation& split, const SubStep* subs, int count,
                            const Body& body, RigidState& state);
