// The integrator lab's report: every stepper of the physics core on the
// published test cases, against the closed-form motion. Writes the report's
// tables as Markdown on stdout and the figures' data into the folder given:
// work-CASE.dat (a block a method: evaluations, error, measured
// milliseconds, h) and energy.dat (a block a method: t, the largest relative
// error of 2E so far). Usage: integrator_report DATA_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "integrator_table.h"
#include "lab/lab_orders.h"
#include "lab/lab_runs.h"
#include "lab/lab_theory.h"

namespace {

// Each case is a body's moments, its starting momentum L0 and its end time T; the sections below
// pick cases by position: kCases[0] as the flip case, [2] and [4] as the two plates, [3] as the
// dmv start.
const Case kCases[] = {
    {"flip",
     "the flip of the middle axis, as published with its first flip time",
     {3, 5, 9},
     {0, 2, 0.01},
     40},
    {"hlw",
     "Hairer, Lubich and Wanner, Geometric Numerical Integration, the rigid body",
     {2, 1, 2.0 / 3.0},
     {std::cos(1.1), 0, std::sin(1.1)},
     100},
    {"plate",
     "the published comparison of the six orderings of the splitting",
     {1, 0.75, 0.25},
     {std::cos(1.1), 0.3, std::sin(1.1)},
     100},
    {"dmv",
     "Hairer and Vilmart (2006), the preprocessed Moser-Veselov methods",
     {0.6, 0.8, 1.0},
     {1.8, 0.4, -0.9},
     10},
    {"diag",
     "I = diag(7, 5, 2) / 8 with m0 = I (1, 1, 1), a spin about (1, 1, 1)",
     {7.0 / 8, 5.0 / 8, 2.0 / 8},
     {7.0 / 8, 5.0 / 8, 2.0 / 8},
     10},
};
// Eight steps, each half the one before, so log2 of the ratio of consecutive errors is the local
// slope: an order-2 method's error quarters, giving 2.
const double kSteps[] = {0.4, 0.2, 0.1, 0.05, 0.025, 0.0125, 0.00625, 0.003125};
// Errors under 100 n eps (n steps, each rounding at eps) are taken to be
// near round-off; the closed-form step's error stays a hundred times under.
const double kRoundOff = 100 * 2.2e-16;

// In the figures: every method that converges, with the closed-form step.
bool drawn(const Integrator& m) { return m.order > 0 || std::string(m.name) == "exact"; }

void printCases() {
    std::printf(
        "## The cases\n\nEach run starts at the identity attitude with omega = I^-1 L0 and "
        "is compared at its end T with the closed form.\n\n"
        "| case | I | L0 | T | the body | source |\n|---|---|---|---|---|---|\n");
    for (const Case& c : kCases) {
        std::printf("| %s | (%.6g, %.6g, %.6g) | (%.6g, %.6g, %.6g) | %g | %s | %s |\n", c.name,
                    c.moments[0], c.moments[1], c.moments[2], c.momentum[0], c.momentum[1],
                    c.momentum[2], c.T, bodyKind(c).c_str(), c.source);
    }
    std::printf(
        "\nL0 in hlw and plate is (cos 1.1, 0, sin 1.1) and (cos 1.1, 0.3, sin 1.1). On the "
        "two flat plates (plate and diag, the largest moment the sum of the other two) the "
        "rotations of the splittings commute differently, and a method's order can change "
        "there: see the orderings below.\n\n");
}

// ns[i] is a method's measured time a step on kCases[i], filled by printWork and read by
// printCosts.
struct Costs {
    std::vector<double> ns;  // a method's step, per case
};

// The outer loop is over cases and the inner over methods, so each method's table cell for a case
// is appended to rows and no row is printed until every case is done; each case's data file gets
// one block per drawn method.
void printWork(const Integrator* all, int count, const std::string& dir,
               std::vector<Costs>& costs) {
    std::printf(
        "## Work and precision\n\n![Error against evaluations](integrators.png)\n\n"
        "![Error against measured time](integrators-time.png)\n\n"
        "The attitude's error at T (radians) for steps from 0.4 down to 0.003125 (halving). "
        "Each cell gives the measured order in bold and then the local slopes "
        "log2(e(h) / e(h/2)) from the coarsest step to the finest, over the errors under 0.1. "
        "The order is the least-squares slope over the asymptotic range only: the finest "
        "run of steps whose errors lie between 100 n eps (n the number of steps, eps = "
        "2.2e-16: well above round-off; the closed-form step's error stays a hundred times "
        "under it) and 0.1, and whose local slopes agree within 0.1 of the next finer one, "
        "three points at least; - where no such run exists (the error at round-off already, "
        "or the slopes still moving).\n\n");
    std::printf("| method |");
    for (const Case& c : kCases) std::printf(" %s (T = %g) |", c.name, c.T);
    std::printf("\n|---|");
    for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) std::printf("---|");
    std::printf("\n");
    std::vector<std::string> rows(static_cast<size_t>(count));
    // One Costs per method, reset here so the caller's vector holds exactly this run's times.
    costs.assign(static_cast<size_t>(count), Costs{});
    for (const Case& c : kCases) {
        FILE* out = std::fopen((dir + "/work-" + c.name + ".dat").c_str(), "w");
        if (out == nullptr) return;
        for (int k = 0; k < count; ++k) {
            const Integrator& m = all[k];
            // Time is measured once per method and case at h = 0.025, then scaled by each run's
            // step count.
            const double ns = nanosecondsPerStep(m, c, 0.025);
            costs[static_cast<size_t>(k)].ns.push_back(ns);
            std::vector<double> used, errors, floors;
            if (drawn(m)) {
                std::fprintf(out, "# %s\n", m.name);
                for (const double h : kSteps) {
                    // Keeps at least ten steps a run; with every case's T at least 10 the limit is
                    // 1 or more, so none of these steps is skipped here.
                    if (h > c.T / 10) continue;
                    const Run r = run(m, c, h, c.T);
                    const double steps = std::round(c.T / h);
                    // A run that blew up has no error to draw.
                    if (std::isfinite(r.attitudeError) && r.attitudeError > 0) {
                        // The third column estimates milliseconds as steps times ns times 1e-6:
                        // 400 steps at 250 ns give 0.1 ms.
                        std::fprintf(out, "%ld %.6e %.6e %g\n", r.evaluations, r.attitudeError,
                                     steps * ns * 1e-6, h);
                    }
                    if (m.order == 0) continue;  // the closed-form step: no order to fit
                    used.push_back(h);
                    errors.push_back(r.attitudeError);
                    // The round-off floor grows with the step count: h = 0.1 on T = 40 is 400
                    // steps, a floor of 400 * 2.2e-14 = 8.8e-12.
                    floors.push_back(kRoundOff * steps);
                }
                std::fprintf(out, "\n\n");
            }
            const Orders o = measuredOrders(used, errors, floors);
            // to_string writes six decimals and substr keeps four characters, so 2.000312 shows as
            // 2.00 and 1.9987 as 1.99, cut rather than rounded.
            std::string cell =
                std::isnan(o.fitted) ? " -" : " **" + std::to_string(o.fitted).substr(0, 4) + "**";
            for (const double s : o.slopes) {
                char slope[16];
                std::snprintf(slope, sizeof slope, " %.2f", s);
                cell += slope;
            }
            rows[static_cast<size_t>(k)] += cell + " |";
        }
        std::fclose(out);
    }
    for (int k = 0; k < count; ++k)
        std::printf("| %s |%s\n", all[k].name, rows[static_cast<size_t>(k)].c_str());
}

// The first method's times are the baseline: its row prints 1 with its nanoseconds, every other
// row its ratio to them case by case.
void printCosts(const Integrator* all, int count, const std::vector<Costs>& costs) {
    std::printf(
        "\n## What a step costs\n\nEvaluations of the right-hand side a step (or exact "
        "sub-flows, or fixed-point iterations), at h = 0.1 on the flip case, beside the "
        "time a step took in this run: the least of 31 runs of the bare step loop over the first "
        "256 steps at "
        "h = 0.025, on each case, as a ratio to rk4's in the same run (rk4's own in "
        "nanoseconds). A trigonometric flow, an RK stage and a fixed-point iteration are "
        "not the same work; the figure of error against measured time above uses these "
        "times.\n\n| method | evaluations a step |");
    for (const Case& c : kCases) std::printf(" %s |", c.name);
    std::printf("\n|---|---|");
    for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) std::printf("---|");
    std::printf("\n");
    const std::vector<double>& rk4 = costs[0].ns;
    for (int k = 0; k < count; ++k) {
        // On the flip case at h = 0.1 up to T = 40 a run is 400 steps, so evaluations / 400 is
        // evaluations a step.
        const Run r = run(all[k], kCases[0], 0.1, 40);
        std::printf("| %s | %.3g |", all[k].name, static_cast<double>(r.evaluations) / 400.0);
        const std::vector<double>& ns = costs[static_cast<size_t>(k)].ns;
        for (size_t i = 0; i < ns.size(); ++i) {
            if (k == 0) {
                std::printf(" 1 (%.0f ns) |", ns[i]);
            } else {
                std::printf(" %.2f |", ns[i] / rk4[i]);
            }
        }
        std::printf("\n");
    }
}

void printDrift(const Integrator* all, int count, const std::string& dir) {
    const Case& flip = kCases[0];
    std::vector<double> times;
    // Twenty points a decade from 0.1, rounded to a tenth; near 0.1 several round to the same
    // value (0.112 gives 0.1), and the sort and unique below drop the repeats.
    for (double t = 0.1; t < 4000.5; t *= std::pow(10.0, 0.05))
        times.push_back(std::round(t * 10) / 10);
    // The grid stops near 3981 and its points near 1000 and 2000 need not be exact, so these three
    // are added, since at() looks them up by exact equality.
    times.push_back(1000), times.push_back(2000), times.push_back(4000);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    std::printf(
        "\n## Bounded or secular\n\n![Energy error against time](energy.png)\n\nThe largest "
        "relative change of 2E so far against time, on the flip case at h = 0.1 up to "
        "T = 4000, and of |L|^2 over the whole run. Where 2E's error grows with T (about "
        "doubling from 2000 to 4000) the drift is secular; where it stays put it is "
        "bounded.\n\n| method | 2E, T = 1000 | 2000 | 4000 | 4000 / 1000 | |L|^2, T = 4000 |\n"
        "|---|---|---|---|---|---|\n");
    FILE* out = std::fopen((dir + "/energy.dat").c_str(), "w");
    if (out == nullptr) return;
    for (int k = 0; k < count; ++k) {
        const std::vector<double> e = energyErrorAt(all[k], flip, 0.1, times);
        // The same test as drawn(), so energy.dat's blocks come in the order of names.txt.
        if (all[k].order > 0 || std::string(all[k].name) == "exact") {
            std::fprintf(out, "# %s\n", all[k].name);
            for (size_t i = 0; i < times.size(); ++i)
                if (e[i] > 0 && std::isfinite(e[i])) std::fprintf(out, "%g %.6e\n", times[i], e[i]);
            std::fprintf(out, "\n\n");
        }
        // Finds t's index in times; every t asked for here was pushed above, so the find succeeds.
        const auto at = [&](double t) {
            return e[static_cast<size_t>(std::find(times.begin(), times.end(), t) - times.begin())];
        };
        const Run r = run(all[k], flip, 0.1, 4000);
        char ratio[16] = "-";
        // The ratio needs a nonzero error at 1000 and a finite one at 4000; an error growing
        // linearly in T gives about 4, a bounded one about 1.
        if (at(1000) > 0 && std::isfinite(at(4000)))
            std::snprintf(ratio, sizeof ratio, "%.2g", at(4000) / at(1000));
        std::printf("| %s | %.1e | %.1e | %.1e | %s | %.1e |\n", all[k].name, at(1000), at(2000),
                    at(4000), ratio, r.momentumDrift);
    }
    std::fclose(out);
}

void printFlip(const Integrator* all, int count) {
    const Case& flip = kCases[0];
    // Axis 1 is the body's y axis: this is the first zero of L_y.
    const double exactFlip = exactFirstZero(flip, 1);
    std::printf(
        "\n## The flip\n\nThe first zero of L_y in the body, exactly: t = %.13f (from the "
        "closed form here; published: 29.5277217615964). Each method at h = 0.1: its first "
        "zero, read on the cubic Hermite polynomial through the two steps' values of omega_y "
        "and their derivatives from Euler's equations (a straight line through the values "
        "alone is itself off by O(h^2): it reads the exact motion 1.4e-6 late), how far it is "
        "off, and its flips over 100 time units (exactly: %zu). The exact row is the reading "
        "error left. The stable spin starts at L0 = (0.01, 0.01, 2), mostly about the largest "
        "moment, where L_z must never change sign.\n\n"
        "| method | first flip | off by | flips in 100 | stable spin's false flips |\n"
        "|---|---|---|---|---|\n",
        exactFlip, signChanges(*findIntegrator("exact"), flip, 0.01, 100, 1).size());
    // A copy of the flip case with L0 = (0.01, 0.01, 2), near the largest-moment spin; its sign
    // changes of axis 2, L_z, are counted as false flips.
    Case stable = flip;
    stable.momentum[0] = 0.01, stable.momentum[1] = 0.01, stable.momentum[2] = 2;
    for (int k = 0; k < count; ++k) {
        const std::vector<double> zeros = signChanges(all[k], flip, 0.1, 100, 1);
        const size_t wrong = signChanges(all[k], stable, 0.1, 100, 2).size();
        if (zeros.empty()) {
            std::printf("| %s | never | - | 0 | %zu |\n", all[k].name, wrong);
        } else {
            std::printf("| %s | %.9f | %+.1e | %zu | %zu |\n", all[k].name, zeros[0],
                        zeros[0] - exactFlip, zeros.size(), wrong);
        }
    }
    std::printf(
        "\nWhy the midpoint rule is early here: it keeps 2E and |L|^2 exactly, so its points "
        "lie on the exact orbit (where the energy ellipsoid meets the momentum sphere) and "
        "only its speed along the orbit is off. Its modified equation is y' = f(y) + h^2 "
        "f3(y) + O(h^4), f3 = f'f'f / 12 - f''(f, f) / 24, and f3, tangent to the orbit as "
        "every term must be, is c(y) f(y) for a scalar c = <f3, f> / |f|^2, which takes both "
        "signs on these orbits. A time t of the exact motion is then reached about h^2 "
        "times the integral of c over [0, t] early, and the sign of the flip's error is "
        "that integral's, up to the flip: it depends on the orbit.\n\n"
        "| start | exact first flip | -h^2 times the integral of c, h = 0.1 | measured at "
        "h = 0.1 | at h = 0.05 | ratio |\n|---|---|---|---|---|---|\n");
    const Integrator& midpoint = *findIntegrator("midpoint");
    // A second start, L0 = (0, 2, 0.5), shows that the sign of the midpoint rule's error depends
    // on the orbit.
    Case other = flip;
    other.momentum[2] = 0.5;
    for (const Case* c : {&flip, static_cast<const Case*>(&other)}) {
        const double exact = exactFirstZero(*c, 1);
        // The midpoint rule's first zero at h and at h/2 against the exact one; an h^2 error
        // quarters when h halves, so a ratio near 4 bears out that order, and -0.01 in the
        // predicted column is -h^2 at h = 0.1.
        const double coarse = signChanges(midpoint, *c, 0.1, 100, 1)[0] - exact;
        const double fine = signChanges(midpoint, *c, 0.05, 100, 1)[0] - exact;
        std::printf("| L0 = (0, 2, %g) | %.6f | %+.2e | %+.2e | %+.2e | %.2f |\n", c->momentum[2],
                    exact, -0.01 * midpointPhaseIntegral(*c, exact), coarse, fine, coarse / fine);
    }
}

void printOrderings(const Integrator* all, int count) {
    const Case& plate = kCases[2];
    const Case& diag = kCases[4];
    std::printf(
        "\n## The six orderings of the splitting\n\nOn the two flat plates: the largest "
        "relative error of 2E at h = 0.1 and the local slopes of that error as h goes to "
        "0.05 and 0.025 (plate, T = 100; diag, T = 10). `split321` (axis 3 outermost, axis 1 "
        "in the middle: 3, 2, 1, 2, 3) is, for a free rotor, exactly NO_SQUISH, the "
        "molecular-dynamics scheme (Miller et al., J. Chem. Phys. 116 (2002) 8649). Its "
        "fourth-order energy is the plate case's own, not the plates': on diag, the other "
        "plate, its energy error falls at order 2 like the others' (the slopes settle "
        "towards 2) and its attitude is of order 2 (the work table).\n\n| ordering | plate: 2E "
        "error at h = 0.1 | slopes | diag: 2E error at "
        "h = 0.1 | slopes |\n|---|---|---|---|---|\n");
    for (int k = 0; k < count; ++k) {
        // rfind with start 0 can only match at the front, so this keeps the names beginning with
        // split.
        if (std::string(all[k].name).rfind("split", 0) != 0) continue;
        std::printf("| %s |", all[k].name);
        for (const Case* c : {&plate, &diag}) {
            // Three runs halving h give two local slopes; e1 / e2 = 4 prints 2.00.
            const double e1 = run(all[k], *c, 0.1, c->T).energyDrift;
            const double e2 = run(all[k], *c, 0.05, c->T).energyDrift;
            const double e3 = run(all[k], *c, 0.025, c->T).energyDrift;
            std::printf(" %.2e | %.2f %.2f |", e1, std::log2(e1 / e2), std::log2(e2 / e3));
        }
        std::printf("\n");
    }
}

// BranchEnd::none leaves the switch and gets the text for a branch followed to the end of the
// search.
const char* howItEnds(BranchEnd end) {
    switch (end) {
        case BranchEnd::fold:
            return "folds";
        case BranchEnd::pole:
            return "a modified moment passes through infinity";
        case BranchEnd::none:
            break;
    }
    return "reaches h = 2";
}

void printDmvLimit() {
    Case fast = kCases[3];
    const double omega[3] = {3, 0.5, -0.9};
    for (int i = 0; i < 3; ++i) fast.momentum[i] = omega[i] * fast.moments[i];
    const double turn = std::sqrt(omega[0] * omega[0] + omega[1] * omega[1] + omega[2] * omega[2]);
    // Plain dmv has order 2; its fold's step goes into the header text, and each method's limit
    // again into the table.
    const double fold = moserVeselovLimit(fast.moments, omega, 2, 2.0).h;
    std::printf(
        "\n## The Moser-Veselov step's limit\n\nEach step of `dmv` solves an equation for "
        "the body's turn over the step, and beyond some step that equation has no solution "
        "near the identity: the step is too large for the method. From I = (0.6, 0.8, 1.0), "
        "omega0 = (3, 0.5, -0.9) (|omega0| = %.3f) the solution that starts at the identity "
        "for small h, followed in h by Newton's method, folds and is gone at h = %.4f (a turn "
        "of %.2f rad a step): every step beyond it is too large for `dmv`, and "
        "steps well below it are the method's. The preprocessed methods solve the same "
        "equation with modified moments, which change with h; their solutions, followed the "
        "same way, end at the steps below, by a fold or where a modified moment passes "
        "through infinity (beyond it the equation is that of no body). What a step does "
        "beyond its method's limit is no longer the method: its fixed-point iteration may "
        "still stay finite for a while, then leaves the finite numbers (the largest step "
        "whose first step stays finite, last two columns).\n\n| method | the solution ends "
        "at h | how | turn a step there (rad) | largest step with a finite first step | turn "
        "a step (rad) |\n|---|---|---|---|---|---|\n",
        turn, fold, fold * turn);
    const struct {
        const char* name;
        int order;
    } methods[] = {{"dmv", 2}, {"dmv4", 4}, {"dmv6", 6}, {"dmv8", 8}};
    for (const auto& method : methods) {
        const MoserVeselovLimit limit = moserVeselovLimit(fast.moments, omega, method.order, 2.0);
        const double h = largestFiniteStep(*findIntegrator(method.name), fast, 2.0);
        std::printf("| %s | %.4f | %s | %.2f | %.3f | %.2f |\n", method.name, limit.h,
                    howItEnds(limit.end), limit.h * turn, h, h * turn);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: integrator_report DATA_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    int count = 0;
    // The physics core's own methods; the engines have a report of their own.
    const Integrator* all = physicsIntegrators(&count);
    // Sections print in the report's order; printWork must run before printCosts because it fills
    // costs.
    printCases();
    std::vector<Costs> costs;
    printWork(all, count, dir, costs);
    printCosts(all, count, costs);
    printDrift(all, count, dir);
    printFlip(all, count);
    printOrderings(all, count);
    printDmvLimit();
    // The names of the methods drawn, in the data's order, for the figures.
    FILE* names = std::fopen((dir + "/names.txt").c_str(), "w");
    // The data files are already written by now, but the run still fails without this list.
    if (names == nullptr) return 1;
    for (int k = 0; k < count; ++k)
        if (drawn(all[k])) std::fprintf(names, "%s ", all[k].name);
    std::fclose(names);
    return 0;
}
