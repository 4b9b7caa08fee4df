// Where a step evaluates its right-hand side (Euler's equations, the rate
// in the scene, one exact sub-flow, one iteration of an implicit equation,
// one closed-form step), it calls evaluated(). In the program it is nothing;
// the tests build the core once more with SPINNING_BOX_COUNT_EVALUATIONS and
// count the calls there, to hold the count each step reports (the work axis
// of the lab's figures) to the evaluations it really made.
#pragma once

#ifdef SPINNING_BOX_COUNT_EVALUATIONS
void evaluated();
#else
inline void evaluated() {}
#endif
