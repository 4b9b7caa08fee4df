// The integrator lab's runs: one method on one case against the closed form,
// the flips it reads, the energy error it gathers over a long run and the
// time its steps take (bench/integrator_report.cpp prints them).
#pragma once

#include <string>
#include <vector>

#include "steppers.h"

struct Case {
    const char* name;
    const char* source;  // where the case was published
    double moments[3];
    double momentum[3];  // L in body axes at t = 0
    double T;
};

// What the moments are: "a flat plate" when the largest is the sum of the
// other two, "no real body" when it exceeds it, "a box or a solid" else.
std::string bodyKind(const Case& c);

struct Run {
    double attitudeError;  // radians, at T
    long evaluations;
    double energyDrift;    // the largest relative change of 2E over the run
    double momentumDrift;  // the same for |L|^2
};
Run run(const Integrator& integrator, const Case& c, double h, double T);

// Nanoseconds a step of h on the case takes, the least of 31 timed runs
// of the bare step loop over the first 256 steps (short, so that some ran
// uninterrupted on a busy machine).
double nanosecondsPerStep(const Integrator& integrator, const Case& c, double h);

// The times at which omega's component `axis` changes sign over [0, T],
// each read on the cubic through the two steps' values and derivatives
// (crossing_time.h), the derivatives from Euler's equations.
std::vector<double> signChanges(const Integrator& integrator, const Case& c, double h, double T,
                                int axis);

// The first zero of omega's component `axis` on the closed form, by
// bisection.
double exactFirstZero(const Case& c, int axis);

// The largest relative error of 2E so far, at the times given (ascending).
std::vector<double> energyErrorAt(const Integrator& integrator, const Case& c, double h,
                                  const std::vector<double>& times);

// The largest step, to 1e-3 relative, below `high` whose first step from
// the case's start stays finite (a step beyond it is too large for the
// method); `high` itself if that one does.
double largestFiniteStep(const Integrator& integrator, const Case& c, double high);
