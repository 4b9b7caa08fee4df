// One discrete Moser-Veselov step with the moments I in its equation
// (moser_veselov.cpp): the body's own for the plain method, modified ones
// for the preprocessed methods. m = I omega and omega = m / I take the
// body's own moments. Returns the fixed-point iterations it took.
#pragma once

#include "body.h"
#include "rigid_state.h"

int moserVeselovStep(const double I[3], const Body& body, double h, RigidState& state);

// The moments a preprocessed method of order `order` (4, 6 or 8) puts in
// that equation for a run of steps h from `start`
// (preprocessed_moser_veselov.cpp).
void preprocessedMoments(const Body& body, double h, const RigidState& start, int order,
                         double out[3]);
