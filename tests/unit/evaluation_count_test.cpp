// The count each step reports is the work axis of the lab's figures: it
// must be the evaluations the step really made. Here the core is built with
// its evaluations counted (evaluation_count.h), and every method of the
// core steps a few starts; each step's report is held to the count.
#include <gtest/gtest.h>

#include <string>

#include "body.h"
#include "steppers.h"

namespace {
long counted = 0;
}  // namespace

void evaluated() { ++counted; }

namespace {

struct Case {
    const char* what;
    double sides[3];
    double omega[3];
    double h;
};

// The flip at the explorer's step and at a coarse one (where the implicit
// methods iterate more), a flat plate, and a symmetric top.
const Case kCases[] = {
    {"flip, h = 0.01", {1, 2, 3}, {0.1, 1, 0.1}, 0.01},
    {"flip, h = 0.2", {1, 2, 3}, {0.1, 1, 0.1}, 0.2},
    {"plate, h = 0.05", {7, 5, 0.2}, {0.4, -0.3, 1.1}, 0.05},
    {"symmetric top, h = 0.05", {2, 2, 0.6}, {1.5, 0, 2}, 0.05},
};

TEST(EvaluationCounts, EveryStepReportsTheEvaluationsItMade) {
    int count = 0;
    const Integrator* all = physicsIntegrators(&count);
    ASSERT_GT(count, 0);
    for (int n = 0; n < count; ++n) {
        const Integrator& method = all[n];
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(method.name) + ", " + c.what);
            const Body body = boxBody(c.sides);
            RigidState state = startState(c.omega);
            Prepared prepared = method.prepare(body, c.h, state);
            ASSERT_TRUE(prepared.stepper) << prepared.refusal;
            long made = 0;
            for (int step = 0; step < 40; ++step) {
                counted = 0;
                const int reported = prepared.stepper->step(state);
                ASSERT_EQ(reported, counted) << "at step " << step;
                made += counted;
            }
            // Only the step without the gyroscopic term evaluates nothing.
            if (std::string(method.name) != "engine-nogyro") {
                EXPECT_GT(made, 0);
            }
        }
    }
}

}  // namespace
