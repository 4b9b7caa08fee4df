// What one step of each integrator costs beside its plain step
// (plain_steps.h), on the flip case I = (3, 5, 9), omega = (0, 0.4, 0.01/9),
// h = 0.01.
//
//   step_cost list           the integrators, each with "plain" if it has one
//   step_cost check          each stepper beside its plain step, step by
//                            step: they must agree to round-off
//   step_cost count NAME N   N steps of NAME (or plain-NAME) and nothing
//                            else: step_cost.sh runs it under callgrind at
//                            two N and takes the difference per step
//   step_cost [gbench flags] each stepper and its plain step timed by Google
//                            Benchmark, interleaved; one line per method with
//                            the ratio of the two, repetition by repetition
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "exact_attitude.h"
#include "exact_motion.h"
#include "plain_steps.h"
#include "steppers.h"

namespace {

const double kMoments[3] = {3.0, 5.0, 9.0};
const double kOmega[3] = {0.0, 2.0 / 5.0, 0.01 / 9.0};
constexpr double kStep = 0.01;

// The order-4 modified moments of Hairer and Vilmart for the start above
// (preprocessed_moser_veselov.cpp has the formula; orders 6 and 8 change
// only these three numbers, not the work of a step).
void modifiedMoments(const Body& body, double out[3]) {
    const double* I = body.moments;
    double H = 0.0;
    double C = 0.0;
    for (int j = 0; j < 3; ++j) {
        H += 0.5 * I[j] * kOmega[j] * kOmega[j];
        C += 0.5 * I[j] * I[j] * kOmega[j] * kOmega[j];
    }
    const double d = I[0] * I[1] * I[2];
    const double s1 = I[0] + I[1] + I[2];
    const double sm1 = 1.0 / I[0] + 1.0 / I[1] + 1.0 / I[2];
    const double h2 = kStep * kStep;
    const double s = h2 * (-(sm1 / 3) * H + s1 / (6 * d) * C);
    const double e = h2 * (s1 / (6 * d) * H - C / (3 * d));
    for (int j = 0; j < 3; ++j) {
        out[j] = 1.0 / ((1.0 + s) / I[j] + e);
    }
}

// What a plain step needs besides (w, q): the body, the modified moments,
// L in the scene and what a run of the symmetric + rotation splitting fixes.
struct PlainArgs {
    Body body;
    double modified[3];
    double scene[3];
    double rates[2];
    double whole[3];
    double outer[3];
    double inner[3];
};

// (h, cos, sin) of the splitting's turn about L over h: by h |y| / I_b, b
// the middle axis (axis 1 for the moments above).
void subStep(const Body& body, double h, double out[3]) {
    double yy = 0.0;
    for (int i = 0; i < 3; ++i) {
        yy += body.moments[i] * kOmega[i] * body.moments[i] * kOmega[i];
    }
    const double half = 0.5 * h * std::sqrt(yy) / body.moments[1];
    out[0] = h;
    out[1] = std::cos(half);
    out[2] = std::sin(half);
}

using PlainStep = void (*)(const PlainArgs&, double*, double*);

// The plain step of a method by name, or none.
PlainStep plainOf(const std::string& name) {
    static const std::map<std::string, PlainStep> kPlain = {
        {"rk4", [](const PlainArgs& a, double* w,
                   double* q) { plainRk4(a.body.coefficient, kStep, w, q); }},
        {"euler", [](const PlainArgs& a, double* w,
                     double* q) { plainEuler(a.body.coefficient, kStep, w, q); }},
        {"midpoint", [](const PlainArgs& a, double* w,
                        double* q) { plainMidpoint(a.body.coefficient, kStep, w, q); }},
        {"split123", [](const PlainArgs& a, double* w,
                        double* q) { plainSplit<0, 1, 2>(a.body.moments, kStep, w, q); }},
        {"split132", [](const PlainArgs& a, double* w,
                        double* q) { plainSplit<0, 2, 1>(a.body.moments, kStep, w, q); }},
        {"split213", [](const PlainArgs& a, double* w,
                        double* q) { plainSplit<1, 0, 2>(a.body.moments, kStep, w, q); }},
        {"split231", [](const PlainArgs& a, double* w,
                        double* q) { plainSplit<1, 2, 0>(a.body.moments, kStep, w, q); }},
        {"split312", [](const PlainArgs& a, double* w,
                        double* q) { plainSplit<2, 0, 1>(a.body.moments, kStep, w, q); }},
        {"split321", [](const PlainArgs& a, double* w,
                        double* q) { plainSplit<2, 1, 0>(a.body.moments, kStep, w, q); }},
        {"dmv", [](const PlainArgs& a, double* w,
                   double* q) { plainMoserVeselov(a.body.moments, a.body.moments, kStep, w, q); }},
        {"dmv4", [](const PlainArgs& a, double* w,
                    double* q) { plainMoserVeselov(a.modified, a.body.moments, kStep, w, q); }},
        {"dmv6", [](const PlainArgs& a, double* w,
                    double* q) { plainMoserVeselov(a.modified, a.body.moments, kStep, w, q); }},
        {"dmv8", [](const PlainArgs& a, double* w,
                    double* q) { plainMoserVeselov(a.modified, a.body.moments, kStep, w, q); }},
        {"engine", [](const PlainArgs& a, double* w,
                      double* q) { plainEngine(a.body.coefficient, kStep, w, q); }},
        {"engine-nogyro",
         [](const PlainArgs& /*a*/, double* w, double* q) { plainEngineNoGyro(kStep, w, q); }},
        {"engine-implicit", [](const PlainArgs& a, double* w,
                               double* q) { plainEngineImplicit(a.body.moments, kStep, w, q); }},
        {"rkmk4", [](const PlainArgs& a, double* w,
                     double* q) { plainRkmk4(a.body.moments, a.scene, kStep, w, q); }},
        {"sr2",
         [](const PlainArgs& a, double* w, double* q) {
             plainSymmetricRotation<0, 2>(a.body.moments, a.rates, a.whole, w, q);
         }},
        {"sr4",
         [](const PlainArgs& a, double* w, double* q) {
             plainTripleJump<0, 2>(a.body.moments, a.rates, a.outer, a.inner, w, q);
         }},
    };
    const auto found = kPlain.find(name);
    return found == kPlain.end() ? nullptr : found->second;
}

bool hasPlain(const std::string& name) { return plainOf(name) != nullptr; }

PlainArgs plainArgs() {
    PlainArgs args{momentsBody(kMoments), {}, {}, {}, {}, {}, {}};
    modifiedMoments(args.body, args.modified);
    const double* I = args.body.moments;
    // The start's attitude is the identity: L in the scene is I omega.
    for (int i = 0; i < 3; ++i) {
        args.scene[i] = I[i] * kOmega[i];
    }
    args.rates[0] = 1.0 / I[0] - 1.0 / I[1];
    args.rates[1] = 1.0 / I[2] - 1.0 / I[1];
    subStep(args.body, kStep, args.whole);
    const double g1 = 1.0 / (2.0 - std::cbrt(2.0));
    subStep(args.body, g1 * kStep, args.outer);
    subStep(args.body, (1.0 - 2.0 * g1) * kStep, args.inner);
    return args;
}

// Runs the plain step of `name` n times; returns a number that depends on
// every step, so that none can be left out.
double runPlain(const std::string& name, long n) {
    const PlainArgs args = plainArgs();
    const PlainStep step = plainOf(name);
    double w[3] = {kOmega[0], kOmega[1], kOmega[2]};
    double q[4] = {1.0, 0.0, 0.0, 0.0};
    for (long i = 0; i < n; ++i) {
        step(args, w, q);
        benchmark::DoNotOptimize(w);
        benchmark::DoNotOptimize(q);
    }
    return w[0] + q[0];
}

const Integrator* find(const std::string& name) {
    int count = 0;
    const Integrator* all = physicsIntegrators(&count);
    for (int k = 0; k < count; ++k) {
        if (name == all[k].name) {
            return &all[k];
        }
    }
    return nullptr;
}

double runStepper(const Integrator& method, long n) {
    const Body body = momentsBody(kMoments);
    RigidState s = startState(kOmega);
    const auto stepper = method.prepare(body, kStep, s).stepper;
    for (long i = 0; i < n; ++i) {
        stepper->step(s);
        benchmark::DoNotOptimize(s);
    }
    return s.omega[0] + s.q.w;
}

void timeStepper(benchmark::State& state, const Integrator* method) {
    const Body body = momentsBody(kMoments);
    RigidState s = startState(kOmega);
    const auto stepper = method->prepare(body, kStep, s).stepper;
    for (auto _ : state) {
        stepper->step(s);
        benchmark::DoNotOptimize(s);
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The stepper and the plain step in turns of kBlock steps each, each turn
// timed on its own, so that both meet the same load on a shared machine;
// the median turn of each, per step, goes out as the repetition's counters
// (a turn the scheduler interrupted is an outlier, not a sample).
constexpr int kBlock = 64;

void timePair(benchmark::State& state, const Integrator* method) {
    const Body body = momentsBody(kMoments);
    RigidState s = startState(kOmega);
    const auto stepper = method->prepare(body, kStep, s).stepper;
    const PlainArgs args = plainArgs();
    const PlainStep plain = plainOf(method->name);
    double w[3] = {kOmega[0], kOmega[1], kOmega[2]};
    double q[4] = {1.0, 0.0, 0.0, 0.0};
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlock; ++i) {
            stepper->step(s);
            benchmark::DoNotOptimize(s);
        }
        const auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlock; ++i) {
            plain(args, w, q);
            benchmark::DoNotOptimize(w);
            benchmark::DoNotOptimize(q);
        }
        const auto end = std::chrono::steady_clock::now();
        ours.push_back(std::chrono::duration<double, std::nano>(middle - start).count());
        theirs.push_back(std::chrono::duration<double, std::nano>(end - middle).count());
    }
    state.counters["ours"] = median(ours) / kBlock;
    state.counters["plain"] = median(theirs) / kBlock;
}

// One exact state at a new time each call, for the flipping 1 x 2 x 3 box
// (omega = (0.1, 1, 0.1)); the times 0.01 apart.
double runExactState(long n) {
    const double sides[3] = {1.0, 2.0, 3.0};
    const double omega[3] = {0.1, 1.0, 0.1};
    const ExactMotion motion = exactMotionFromSides(sides, omega);
    double sum = 0.0;
    for (long i = 1; i <= n; ++i) {
        double w[3];
        const Quaternion q = exactStateAt(motion, 0.01 * static_cast<double>(i), w);
        benchmark::DoNotOptimize(w);
        sum += q.w;
    }
    return sum;
}

void timeExactState(benchmark::State& state) {
    const double sides[3] = {1.0, 2.0, 3.0};
    const double omega[3] = {0.1, 1.0, 0.1};
    const ExactMotion motion = exactMotionFromSides(sides, omega);
    double t = 0.0;
    double w[3];
    for (auto _ : state) {
        t += 0.01;
        const Quaternion q = exactStateAt(motion, t, w);
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(w);
    }
}

// Keeps every repetition's time per step, by benchmark name.
class Collector : public benchmark::ConsoleReporter {
  public:
    Collector() : ConsoleReporter(OO_None) {}
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::vector<double>> ours;
    std::map<std::string, std::vector<double>> plain;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string& name = run.run_name.function_name;
            times[name].push_back(run.GetAdjustedRealTime());
            if (run.counters.count("ours") != 0) {
                ours[name].push_back(run.counters.at("ours"));
                plain[name].push_back(run.counters.at("plain"));
            }
        }
    }
};

int timeAll(int argc, char** argv) {
    int count = 0;
    const Integrator* all = physicsIntegrators(&count);
    for (int k = 0; k < count; ++k) {
        const std::string name = all[k].name;
        if (hasPlain(name)) {
            benchmark::RegisterBenchmark(name.c_str(), timePair, &all[k]);
        } else {
            benchmark::RegisterBenchmark(name.c_str(), timeStepper, &all[k]);
        }
    }
    benchmark::RegisterBenchmark("exact-state", timeExactState);
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (int k = 0; k < count; ++k) {
        const std::string name = all[k].name;
        const std::vector<double>& ours = collector.ours[name];
        const std::vector<double>& plain = collector.plain[name];
        if (ours.empty()) {
            const std::vector<double>& alone = collector.times[name];
            if (!alone.empty()) {
                std::printf("ns %s ours=%.1f\n", name.c_str(), median(alone));
            }
            continue;
        }
        // Repetition i of one beside repetition i of the other.
        std::vector<double> ratios;
        for (size_t i = 0; i < ours.size(); ++i) {
            ratios.push_back(ours[i] / plain[i]);
        }
        std::printf("ns %s ours=%.1f plain=%.1f ratio=%.3f least=%.3f most=%.3f\n", name.c_str(),
                    median(ours), median(plain), median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    }
    const std::vector<double>& exact = collector.times["exact-state"];
    if (!exact.empty()) {
        std::printf("ns exact-state ours=%.1f least=%.1f most=%.1f\n", median(exact),
                    *std::min_element(exact.begin(), exact.end()),
                    *std::max_element(exact.begin(), exact.end()));
    }
    return 0;
}

// Each stepper beside its plain step over kCheckSteps steps from the same
// start: the largest difference in omega (relative to |omega|) and in q.
// They are the same method, so they part by round-off only.
constexpr int kCheckSteps = 2000;
constexpr double kCheckTolerance = 1e-13;

int checkAll() {
    int count = 0;
    const Integrator* all = physicsIntegrators(&count);
    const PlainArgs args = plainArgs();
    const double size =
        std::sqrt(kOmega[0] * kOmega[0] + kOmega[1] * kOmega[1] + kOmega[2] * kOmega[2]);
    int failed = 0;
    for (int k = 0; k < count; ++k) {
        const PlainStep plain = plainOf(all[k].name);
        if (plain == nullptr) {
            continue;
        }
        // Their plain step takes dmv4's moments (the same work, other moments).
        if (std::strcmp(all[k].name, "dmv6") == 0 || std::strcmp(all[k].name, "dmv8") == 0) {
            std::printf("agree %s - (plain step has dmv4's moments)\n", all[k].name);
            continue;
        }
        const Body body = momentsBody(kMoments);
        RigidState s = startState(kOmega);
        const auto stepper = all[k].prepare(body, kStep, s).stepper;
        double w[3] = {kOmega[0], kOmega[1], kOmega[2]};
        double q[4] = {1.0, 0.0, 0.0, 0.0};
        double worst = 0.0;
        for (int n = 0; n < kCheckSteps; ++n) {
            stepper->step(s);
            plain(args, w, q);
            const double ours[7] = {s.omega[0] / size,
                                    s.omega[1] / size,
                                    s.omega[2] / size,
                                    s.q.w,
                                    s.q.x,
                                    s.q.y,
                                    s.q.z};
            const double theirs[7] = {w[0] / size, w[1] / size, w[2] / size, q[0],
                                      q[1],        q[2],        q[3]};
            for (int i = 0; i < 7; ++i) {
                const double d = std::fabs(ours[i] - theirs[i]);
                worst = d > worst || d != d ? d : worst;
            }
        }
        const bool agrees = worst <= kCheckTolerance;
        failed += agrees ? 0 : 1;
        std::printf("agree %s %.1e %s\n", all[k].name, worst, agrees ? "yes" : "NO");
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "list") == 0) {
        int count = 0;
        const Integrator* all = physicsIntegrators(&count);
        for (int k = 0; k < count; ++k) {
            std::printf("%s%s\n", all[k].name, hasPlain(all[k].name) ? " plain" : "");
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "check") == 0) {
        return checkAll();
    }
    if (argc == 4 && std::strcmp(argv[1], "count") == 0) {
        const std::string name = argv[2];
        const long n = std::atol(argv[3]);
        if (name == "exact-state") {
            const double sum = runExactState(n);
            return sum == sum ? 0 : 1;
        }
        const bool plain = name.rfind("plain-", 0) == 0;
        const std::string method = plain ? name.substr(6) : name;
        const Integrator* found = find(method);
        if (found == nullptr || (plain && !hasPlain(method))) {
            std::fprintf(stderr, "step_cost: no method %s\n", name.c_str());
            return 2;
        }
        const double sum = plain ? runPlain(method, n) : runStepper(*found, n);
        return sum == sum ? 0 : 1;  // NaN: the run blew up
    }
    return timeAll(argc, argv);
}
