// The integrator lab's report: every stepper of the physics core on the
// published test cases, against the closed-form motion. Writes the report's
// tables as Markdown on stdout and the work-precision data, one file a case,
// into the folder given. Usage: integrator_report DATA_DIR
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "body.h"
#include "exact_attitude.h"
#include "exact_motion.h"
#include "invariants.h"
#include "steppers.h"

namespace {

struct Case {
    const char* name;
    const char* source;
    double moments[3];
    double momentum[3];  // L in body axes at t = 0
    double T;
    double h;
};

// I = (3, 5, 9) and (2, 1, 2/3) break the triangle inequality and
// (1, 0.75, 0.25) is a flat plate: no box has them, but Euler's equations
// and their closed form hold for any positive moments.
const Case kCases[] = {
    {"flip",
     "the flip; I = (3, 5, 9), L0 = (0, 2, 0.01) (no real body)",
     {3, 5, 9},
     {0, 2, 0.01},
     40,
     0.1},
    {"hlw",
     "Hairer, Lubich and Wanner, I = (2, 1, 2/3), y0 = (cos 1.1, 0, sin 1.1) (no real body)",
     {2, 1, 2.0 / 3.0},
     {std::cos(1.1), 0, std::sin(1.1)},
     100,
     0.1},
    {"plate",
     "the orderings' case, I = (1, 0.75, 0.25), L0 = (cos 1.1, 0.3, sin 1.1) (a flat plate)",
     {1, 0.75, 0.25},
     {std::cos(1.1), 0.3, std::sin(1.1)},
     100,
     0.1},
    {"dmv",
     "the preprocessed Moser-Veselov case, I = (0.6, 0.8, 1.0), L0 = (1.8, 0.4, -0.9)",
     {0.6, 0.8, 1.0},
     {1.8, 0.4, -0.9},
     10,
     0.01},
    {"diag",
     "I = diag(7, 5, 2) / 8, m0 = I (1, 1, 1)",
     {7.0 / 8, 5.0 / 8, 2.0 / 8},
     {7.0 / 8, 5.0 / 8, 2.0 / 8},
     10,
     0.1},
};

void omegaOf(const Case& c, double omega[3]) {
    for (int i = 0; i < 3; ++i) omega[i] = c.momentum[i] / c.moments[i];
}

struct Run {
    double attitudeError;  // radians, at T
    long evaluations;
    double energyDrift;    // the largest relative change of 2E over the run
    double momentumDrift;  // the same for |L|^2
};

Run run(const Integrator& integrator, const Case& c, double h, double T) {
    const Body body = momentsBody(c.moments);
    double omega[3];
    omegaOf(c, omega);
    RigidState s = startState(omega);
    const Invariants start = invariantsOf(c.moments, omega);
    const long steps = std::lround(T / h);
    Run r{0, 0, 0, 0};
    const auto stepper = integrator.prepare(body, h, s).stepper;
    for (long n = 1; n <= steps; ++n) {
        r.evaluations += stepper->step(s);
        const Invariants now = invariantsOf(c.moments, s.omega);
        r.energyDrift =
            std::fmax(r.energyDrift, std::fabs(now.twiceEnergy / start.twiceEnergy - 1));
        r.momentumDrift =
            std::fmax(r.momentumDrift, std::fabs(now.momentumSquared / start.momentumSquared - 1));
    }
    double exact[3];
    const Quaternion q = exactStateAt(exactMotionFromMoments(c.moments, omega),
                                      static_cast<double>(steps) * h, exact);
    r.attitudeError = angleBetween(s.q, q);
    return r;
}

// The slope of the least-squares line through (log h, log error), over the
// errors between 1e-13 and 1e-1.
double measuredOrder(const std::vector<double>& hs, const std::vector<double>& errors) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < hs.size(); ++i) {
        if (!(errors[i] > 1e-13 && errors[i] < 1e-1)) continue;
        const double x = std::log(hs[i]), y = std::log(errors[i]);
        n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    return n < 2 ? NAN : (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// Times at which the body's component `axis` of L changes sign over [0, T],
// each found by linear interpolation between steps.
std::vector<double> signChanges(const Integrator& integrator, const Case& c, double h, double T,
                                int axis) {
    const Body body = momentsBody(c.moments);
    double omega[3];
    omegaOf(c, omega);
    RigidState s = startState(omega);
    std::vector<double> times;
    double last = s.omega[axis];
    const long steps = std::lround(T / h);
    const auto stepper = integrator.prepare(body, h, s).stepper;
    for (long n = 1; n <= steps; ++n) {
        stepper->step(s);
        const double now = s.omega[axis];
        if (now * last < 0) times.push_back(h * (static_cast<double>(n) - now / (now - last)));
        if (now != 0) last = now;
    }
    return times;
}

// The exact first zero of omega_axis, by bisection on the closed form.
double exactFirstZero(const Case& c, int axis) {
    double omega[3];
    omegaOf(c, omega);
    const ExactMotion m = exactMotionFromMoments(c.moments, omega);
    double w[3];
    const auto at = [&](double t) {
        exactOmegaAt(m, t, w);
        return w[axis];
    };
    double a = 0, b = 1e-3;
    const double sign = omega[axis] != 0 ? omega[axis] : at(1e-6);
    while (at(b) * sign > 0 && b < 1e3) a = b, b += 1e-3;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (a + b);
        (at(mid) * sign > 0 ? a : b) = mid;
    }
    return 0.5 * (a + b);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: integrator_report DATA_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    int count = 0;
    const Integrator* all = integrators(&count);
    const double hs[] = {0.4, 0.2, 0.1, 0.05, 0.025, 0.0125, 0.00625, 0.003125};

    std::printf("## Work and precision\n\n");
    std::printf(
        "The attitude's error at the end (radians) against the number of evaluations "
        "of the right-hand side, for steps from 0.4 down to 0.003125; the measured order "
        "is the slope of a least-squares line over the errors from 1e-13 to 0.1 (- where "
        "fewer than two errors are under 0.1).\n\n");
    std::printf("| method |");
    for (const Case& c : kCases) std::printf(" %s (T = %g) |", c.name, c.T);
    std::printf("\n|---|");
    for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) std::printf("---|");
    std::printf("\n");
    std::vector<std::string> rows(static_cast<size_t>(count));
    for (const Case& c : kCases) {
        FILE* out = std::fopen((dir + "/work-" + c.name + ".dat").c_str(), "w");
        if (out == nullptr) return 1;
        for (int k = 0; k < count; ++k) {
            std::vector<double> errors;
            std::vector<double> used;
            // Without the gyroscopic term nothing converges: no block.
            if (all[k].order > 0) std::fprintf(out, "# %s\n", all[k].name);
            for (const double h : hs) {
                if (h > c.T / 10 || all[k].order == 0) continue;
                const Run r = run(all[k], c, h, c.T);
                // A run that blew up has no error to draw.
                if (std::isfinite(r.attitudeError) && r.attitudeError > 0) {
                    std::fprintf(out, "%ld %.6e\n", r.evaluations, r.attitudeError);
                }
                used.push_back(h);
                errors.push_back(r.attitudeError);
            }
            if (all[k].order > 0) std::fprintf(out, "\n\n");
            char cell[64];
            const double order = measuredOrder(used, errors);
            if (std::isnan(order)) {
                std::snprintf(cell, sizeof cell, " - |");
            } else {
                std::snprintf(cell, sizeof cell, " %.2f |", order);
            }
            rows[static_cast<size_t>(k)] += cell;
        }
        std::fclose(out);
    }
    for (int k = 0; k < count; ++k)
        std::printf("| %s |%s\n", all[k].name, rows[static_cast<size_t>(k)].c_str());

    const Case& flip = kCases[0];
    std::printf(
        "\n## Long-time drift\n\nThe largest relative change of 2E and of |L|^2 over "
        "T = 1000 at h = 0.1, on the flip case.\n\n| method | 2E | |L|^2 |\n|---|---|---|\n");
    for (int k = 0; k < count; ++k) {
        const Run r = run(all[k], flip, 0.1, 1000);
        std::printf("| %s | %.1e | %.1e |\n", all[k].name, r.energyDrift, r.momentumDrift);
    }

    const double exactFlip = exactFirstZero(flip, 1);
    std::printf(
        "\n## The flip\n\nThe first zero of L_y in the body, exactly: t = %.13f "
        "(from the closed form here; published: 29.5277217615964). Each method at "
        "h = 0.1: its first zero and how far it is off, and its flips over 100 time units "
        "(exactly: %zu). The stable spin starts at L0 = (0.01, 0.01, 2), mostly about the "
        "largest moment, where L_z must never change sign.\n\n"
        "| method | first flip | off by | flips in 100 | stable spin's false flips |\n"
        "|---|---|---|---|---|\n",
        exactFlip, signChanges(*findIntegrator("rk4"), flip, 0.001, 100, 1).size());
    Case stable = flip;
    stable.momentum[0] = 0.01, stable.momentum[1] = 0.01, stable.momentum[2] = 2;
    for (int k = 0; k < count; ++k) {
        const std::vector<double> zeros = signChanges(all[k], flip, 0.1, 100, 1);
        const size_t wrong = signChanges(all[k], stable, 0.1, 100, 2).size();
        if (zeros.empty()) {
            std::printf("| %s | never | - | 0 | %zu |\n", all[k].name, wrong);
        } else {
            std::printf("| %s | %.7f | %+.1e | %zu | %zu |\n", all[k].name, zeros[0],
                        zeros[0] - exactFlip, zeros.size(), wrong);
        }
    }

    const Case& plate = kCases[2];
    std::printf(
        "\n## The six orderings of the splitting\n\nOn the plate, T = 100: the largest "
        "relative error of 2E at h = 0.1 and its measured order from h = 0.1 and 0.05.\n\n"
        "| ordering | energy error at h = 0.1 | order |\n|---|---|---|\n");
    for (int k = 0; k < count; ++k) {
        if (std::string(all[k].name).rfind("split", 0) != 0) continue;
        const double e1 = run(all[k], plate, 0.1, 100).energyDrift;
        const double e2 = run(all[k], plate, 0.05, 100).energyDrift;
        std::printf("| %s | %.2e | %.2f |\n", all[k].name, e1, std::log2(e1 / e2));
    }
    return 0;
}
