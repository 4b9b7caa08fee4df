// Where the lab says a Moser-Veselov method's step stops having a solution,
// against closed forms worked out here. For a spin omega about a principal
// axis a the solution stays on that axis, v = sin(theta/2) e_a with
// w = cos(theta/2), and the equation w J_a v_a = h I_a omega / 2 reads
//     sin(theta) = x I_a / J_a(h),   x = h omega.
// The exact turn is theta = x, and a method of order 2r turns by
// x + O(x^(2r+1)); its I_a / J_a is a polynomial of degree 2r - 2 in x, so
// it is the Taylor polynomial of sin(x)/x:
//     order 2: 1;  order 4: 1 - x^2/6;  order 6: 1 - x^2/6 + x^4/120.
// The branch folds where x I_a / J_a first reaches 1 (x = 1 for the plain
// method); where it never does (order 4: its largest value is 0.943) it ends
// where I_a / J_a passes through 0 (x = sqrt(6)). About the smallest moment
// nothing else ends it first.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "lab/lab_theory.h"

namespace {

// The first x in (0, 4) where f(x) = 1, by bisection after a scan.
double firstReachingOne(const std::function<double(double)>& f) {
    double low = 0;
    double high = 0;
    for (double x = 1e-3; x < 4; x += 1e-3) {
        if (f(x) >= 1) {
            high = x;
            break;
        }
        low = x;
    }
    EXPECT_GT(high, 0) << "never reaches 1";
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (f(mid) < 1 ? low : high) = mid;
    }
    return high;
}

TEST(MoserVeselovLimit, SpinAboutTheSmallestMomentEndsWhereTheClosedFormSays) {
    const double I[3] = {1, 2, 3};
    const double plainFold = 1.0;
    const double order6Fold =
        firstReachingOne([](double x) { return x * (1 - x * x / 6 + x * x * x * x / 120); });
    const double order4Pole = std::sqrt(6.0);
    const struct {
        int order;
        double x;
        BranchEnd end;
    } cases[] = {
        {2, plainFold, BranchEnd::fold},
        {4, order4Pole, BranchEnd::pole},
        {6, order6Fold, BranchEnd::fold},
    };
    for (const double omega : {2.0, 3.5}) {
        const double spin[3] = {omega, 0, 0};
        for (const auto& c : cases) {
            const MoserVeselovLimit limit = moserVeselovLimit(I, spin, c.order, 2.0);
            // The branch is followed in steps of 1e-4 of h and reported at
            // the first step past its end.
            EXPECT_GE(limit.h, c.x / omega - 1e-12) << "order " << c.order << ", omega " << omega;
            EXPECT_LT(limit.h, c.x / omega + 3e-4) << "order " << c.order << ", omega " << omega;
            EXPECT_EQ(limit.end, c.end) << "order " << c.order << ", omega " << omega;
        }
    }
}

TEST(MoserVeselovLimit, NoneBelowTheLimitGiven) {
    const double I[3] = {1, 2, 3};
    const double spin[3] = {2, 0, 0};
    const MoserVeselovLimit limit = moserVeselovLimit(I, spin, 2, 0.4);
    EXPECT_TRUE(std::isnan(limit.h));
    EXPECT_EQ(limit.end, BranchEnd::none);
}

}  // namespace
