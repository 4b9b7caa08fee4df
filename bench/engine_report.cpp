// The engine lab's report: every engine setting on the same box, start and
// step, beside the closed-form motion. Writes Markdown on stdout and, into
// the folder given, the middle axis's share of L against t on the flip case
// (one file a setting) for the figure. Usage: engine_report DATA_DIR
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "body.h"
#include "crossing_time.h"
#include "engines.h"
#include "euler_rate.h"
#include "exact_attitude.h"
#include "exact_motion.h"
#include "flips.h"

// This project's RK4 (steppers.h, which names its own pointer type Stepper
// and so cannot sit beside stepper.h until the registry takes the class).
int stepRk4(const Body& body, double h, RigidState& state);

namespace {

struct Case {
    const char* name;
    const char* words;
    double sides[3];
    double omega[3];
    int axis;  // the body component of L whose turnings over are counted
};

const Case kCases[] = {
    {"flip", "the 1 x 2 x 3 box spun near its middle axis", {1, 2, 3}, {0.01, 2, 0.01}, 1},
    {"wide", "the same box farther from the separatrix", {1, 2, 3}, {0.5, 2, 0.5}, 1},
    {"stable", "a stable spin about the largest moment", {1, 2, 3}, {2, 0.01, 0.01}, 0},
    {"top", "a symmetric top (1 x 1 x 3), spun near its axis", {1, 1, 3}, {0.3, 0.01, 2}, 2},
};
constexpr double kT = 100;
const double kSteps[] = {1.0 / 60, 0.01};

// The project's own RK4 as a reference row, on the stepper interface.
class CoreRk4 final : public Stepper {
  public:
    explicit CoreRk4(const Body& body, double h) : body_(body), h_(h) {}
    int step(RigidState& state) override { return stepRk4(body_, h_, state); }

  private:
    Body body_;
    double h_;
};

struct Row {
    std::string name;
    std::unique_ptr<Stepper> (*make)(const Body&, double, const RigidState&, std::string&);
};

std::unique_ptr<Stepper> prepareSetting(const char* name, const Body& body, double h,
                                        const RigidState& start, std::string& refusal) {
    Prepared p = findEngineSetting(name)->prepare(body, h, start);
    refusal = p.refusal;
    return std::move(p.stepper);
}

double momentumComponent(const Body& body, const double omega[3], int axis) {
    return body.moments[axis] * omega[axis];
}

struct Outcome {
    int flips = 0;
    double firstFlip = NAN;
    double energy = 0;    // relative change of 2E at T
    double momentum = 0;  // of |L|^2
    double error10 = 0;   // largest attitude error up to t = 10
    double error100 = 0;  // up to T
};

// A flip is the watched axis turning over, by the physics core's one rule
// (flips.cpp): its share of |L| going from beyond +1/sqrt 2 to beyond
// -1/sqrt 2, or back. A swing that never brings L nearer that axis's other
// end than any other axis (a wobble, or a share dying away) is none. The
// flip's time is that of the last sign change before it completes.
void turnOver(Outcome& o, FlipCount& count, double share, double crossing) {
    if (countFlip(count, share) && count.flips == 1) o.firstFlip = crossing;
    o.flips = count.flips;
}

Outcome runOne(Stepper& stepper, const Body& body, const Case& c, double h,
               const ExactMotion& exact, FILE* curve) {
    RigidState s = startState(c.omega);
    Outcome o;
    const auto twiceEnergy = [&](const double* w) {
        double e = 0;
        for (int i = 0; i < 3; ++i) e += body.moments[i] * w[i] * w[i];
        return e;
    };
    const auto momentum = [&](const double* w) {
        double l = 0;
        for (int i = 0; i < 3; ++i) l += std::pow(body.moments[i] * w[i], 2);
        return l;
    };
    const double e0 = twiceEnergy(s.omega), l0 = momentum(s.omega);
    double rate[3];
    eulerRate(body, s.omega, rate);
    double last = momentumComponent(body, s.omega, c.axis);
    double lastRate = body.moments[c.axis] * rate[c.axis];
    FlipCount count;
    double crossing = NAN;
    const long steps = std::lround(kT / h);
    for (long n = 1; n <= steps; ++n) {
        stepper.step(s);
        const double t = static_cast<double>(n) * h;
        const double now = momentumComponent(body, s.omega, c.axis);
        eulerRate(body, s.omega, rate);
        const double nowRate = body.moments[c.axis] * rate[c.axis];
        if (now * last < 0) crossing = hermiteZero(t - h, h, last, lastRate, now, nowRate);
        if (now != 0) last = now, lastRate = nowRate;
        turnOver(o, count, now / std::sqrt(momentum(s.omega)), crossing);
        double w[3];
        const double error = angleBetween(s.q, exactStateAt(exact, t, w));
        o.error100 = std::fmax(o.error100, error);
        if (t <= 10 + h / 2) o.error10 = o.error100;
        if (curve != nullptr && n % 4 == 0) {
            const double share = now / std::sqrt(momentum(s.omega));
            const double exactShare = body.moments[c.axis] * w[c.axis] / std::sqrt(momentum(w));
            std::fprintf(curve, "%.4f %.6f %.6f\n", t, exactShare, share);
        }
    }
    o.energy = twiceEnergy(s.omega) / e0 - 1;
    o.momentum = momentum(s.omega) / l0 - 1;
    return o;
}

// The exact flips of L_axis over [0, T] and the first one's time, from the
// closed form sampled finely and refined by bisection.
Outcome exactFlips(const ExactMotion& exact, const Body& body, const Case& c) {
    Outcome o;
    const double dt = 1e-3;
    double w[3];
    const auto value = [&](double t) {
        exactOmegaAt(exact, t, w);
        return body.moments[c.axis] * w[c.axis];
    };
    double last = value(0);
    const double size = std::sqrt(std::pow(body.moments[0] * c.omega[0], 2) +
                                  std::pow(body.moments[1] * c.omega[1], 2) +
                                  std::pow(body.moments[2] * c.omega[2], 2));
    FlipCount count;
    double crossing = NAN;
    for (long n = 1; n <= std::lround(kT / dt); ++n) {
        const double t = static_cast<double>(n) * dt;
        const double now = value(t);
        if (now * last < 0) {
            double a = t - dt, b = t;
            for (int i = 0; i < 80; ++i) {
                const double mid = 0.5 * (a + b);
                ((value(mid) > 0) == (last > 0) ? a : b) = mid;
            }
            crossing = 0.5 * (a + b);
        }
        if (now != 0) last = now;
        turnOver(o, count, now / size, crossing);
    }
    return o;
}

const char* way(double drift) {
    if (std::fabs(drift) < 1e-5) return "kept";
    return drift > 0 ? "gained" : "lost";
}

std::string signedPercent(double drift) {
    char cell[48];
    std::snprintf(cell, sizeof cell, "%+.2g %% (%s)", 100 * drift, way(drift));
    return cell;
}

// Seconds for `steps` steps of a freshly prepared stepper.
double secondsFor(const char* name, const Body& body, double h, const double omega[3], long steps) {
    const RigidState start = startState(omega);
    std::string refusal;
    std::unique_ptr<Stepper> stepper = name[0] == '\0'
                                           ? std::make_unique<CoreRk4>(body, h)
                                           : prepareSetting(name, body, h, start, refusal);
    RigidState s = start;
    const auto begin = std::chrono::steady_clock::now();
    for (long n = 0; n < steps; ++n) stepper->step(s);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    return took.count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_report DATA_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    int count = 0;
    const EngineSetting* settings = engineSettings(&count);

    std::printf("## The engines in this build\n\n");
    for (const char* engine : {"bullet", "ode", "mujoco"}) {
        const std::string about = engineAbout(engine);
        std::printf("- %s\n", about.empty() ? (std::string(engine) + ": not in this build").c_str()
                                            : about.c_str());
    }
    std::printf("\n## The settings\n\n| setting | what it is |\n|---|---|\n");
    for (int k = 0; k < count; ++k)
        std::printf("| `%s` | %s |\n", settings[k].name, settings[k].title);
    std::printf("| `rk4` | this project's RK4, for reference |\n");

    for (const Case& c : kCases) {
        const Body body = boxBody(c.sides);
        ExactMotion exact = exactMotionFromSides(c.sides, c.omega);
        const Outcome truth = exactFlips(exact, body, c);
        for (const double h : kSteps) {
            std::printf(
                "\n## %s, h = %s\n\nSides (%g, %g, %g), omega0 = (%g, %g, %g), T = %g. Exactly: %d "
                "flips of body axis %d (turnings over of L_%d)",
                c.words, h < 0.015 ? "0.01" : "1/60", c.sides[0], c.sides[1], c.sides[2],
                c.omega[0], c.omega[1], c.omega[2], kT, truth.flips, c.axis + 1, c.axis + 1);
            if (truth.flips > 0) std::printf(", the first at t = %.9f", truth.firstFlip);
            std::printf(
                ".\n\n| setting | flips | first flip, off by | 2E at T | \\|L\\|^2 at T | "
                "attitude error to t = 10 | to t = 100 |\n|---|---|---|---|---|---|---|\n");
            for (int k = 0; k <= count; ++k) {
                const bool core = k == count;
                const char* name = core ? "rk4" : settings[k].name;
                std::unique_ptr<Stepper> stepper;
                std::string refusal;
                if (core) {
                    stepper = std::make_unique<CoreRk4>(body, h);
                } else {
                    stepper = prepareSetting(name, body, h, startState(c.omega), refusal);
                }
                if (!stepper) {
                    std::printf("| `%s` | refused: %s ||||||\n", name, refusal.c_str());
                    continue;
                }
                FILE* curve = nullptr;
                if (std::string(c.name) == "flip" && h > 0.015) {
                    curve = std::fopen((dir + "/share-" + name + ".dat").c_str(), "w");
                }
                const Outcome o = runOne(*stepper, body, c, h, exact, curve);
                if (curve != nullptr) std::fclose(curve);
                char first[64] = "-";
                if (o.flips > 0 && truth.flips > 0) {
                    std::snprintf(first, sizeof first, "%+.2e", o.firstFlip - truth.firstFlip);
                } else if (o.flips > 0) {
                    std::snprintf(first, sizeof first, "at %.3f (exactly none)", o.firstFlip);
                } else if (truth.flips > 0) {
                    std::snprintf(first, sizeof first, "never");
                }
                std::printf("| `%s` | %d | %s | %s | %s | %.2e | %.2e |\n", name, o.flips, first,
                            signedPercent(o.energy).c_str(), signedPercent(o.momentum).c_str(),
                            o.error10, o.error100);
            }
        }
    }

    // The cost of one step: each setting's time over this project's RK4's,
    // measured in the same run, the runs interleaved; median and spread of
    // seven ratios.
    const Case& flip = kCases[0];
    const Body body = boxBody(flip.sides);
    const long steps = 20000;
    std::printf(
        "\n## The cost of one step\n\nOn the flip case at h = 1/60, %ld steps a run: each "
        "setting's time per step and its ratio to this project's RK4, measured in the same "
        "run (median of seven interleaved runs, smallest to largest ratio).\n\n"
        "| setting | ns a step | over rk4 | spread |\n|---|---|---|---|\n",
        steps);
    for (int k = 0; k < count; ++k) {
        std::vector<double> ratios, times;
        for (int run = 0; run < 7; ++run) {
            const double core = secondsFor("", body, 1.0 / 60, flip.omega, steps);
            const double mine = secondsFor(settings[k].name, body, 1.0 / 60, flip.omega, steps);
            ratios.push_back(mine / core);
            times.push_back(mine);
        }
        std::sort(ratios.begin(), ratios.end());
        std::sort(times.begin(), times.end());
        std::printf("| `%s` | %.0f | %.2f | %.2f to %.2f |\n", settings[k].name,
                    1e9 * times[3] / static_cast<double>(steps), ratios[3], ratios.front(),
                    ratios.back());
    }
    return 0;
}
