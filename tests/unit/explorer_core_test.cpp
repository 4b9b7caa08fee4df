// The explorer's core without a window: its pacing by the clock, and
// Poinsot's curves against the two invariants they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exact_motion.h"
#include "explorer.h"
#include "high_precision.h"
#include "integrator_table.h"
#include "link_values.h"
#include "reference_attitude.h"

namespace {

// A frame's steps: the clock's time at the speed, plus what was owed, in
// whole steps; at most `most`, and then nothing left owed.
TEST(Pacing, AFrameTakesTheStepsTheClockAsksForAndForgivesWhatItCannotTake) {
    const struct {
        double elapsed, speed, owed, h;
        long most;
        long steps;
        double left;
        bool slowed;
    } cases[] = {
        {0.1, 1.0, 0.0, 0.01, 1000, 10, 0.0, false},       // 0.1 time units: ten steps
        {0.1, 4.0, 0.0, 0.01, 1000, 40, 0.0, false},       // four times as fast
        {0.004, 1.0, 0.0, 0.01, 1000, 0, 0.004, false},    // not yet a step: owed
        {0.004, 1.0, 0.007, 0.01, 1000, 1, 0.001, false},  // with what was owed
        {10.0, 1.0, 0.0, 0.01, 250, 250, 0.0, true},      // far behind: the most, the rest forgiven
        {-1.0, 1.0, 0.005, 0.01, 1000, 0, 0.005, false},  // a clock that went back: nothing
    };
    for (const auto& c : cases) {
        const Pace p = paceFrame(c.elapsed, c.speed, c.owed, c.h, c.most);
        SCOPED_TRACE(testing::Message() << c.elapsed << " s at " << c.speed);
        EXPECT_EQ(p.steps, c.steps);
        EXPECT_NEAR(p.owed, c.left, 1e-12);
        EXPECT_EQ(p.slowed, c.slowed);
    }
}

// Seen from the body, L / |L| stays on the unit sphere and on the energy's
// ellipsoid sum l_i^2 / I_i = 2E / |L|^2: every point of the polhode does.
// The separatrices are the curves of energy |L|^2 / I_m, through the middle
// axis; the sphere's three circles are its principal planes.
TEST(PoinsotPicture, EveryCurveKeepsTheInvariantsItStandsFor) {
    const double sides[3] = {1.0, 2.0, 3.0};
    const double moments[3] = {13.0, 10.0, 5.0};  // b^2 + c^2, a^2 + c^2, a^2 + b^2
    for (const auto& omega :
         {std::array<double, 3>{0.1, 1.0, 0.1}, std::array<double, 3>{1.0, 0.1, 0.2},
          std::array<double, 3>{0.05, 0.2, 1.0}}) {
        const ExactMotion motion = exactMotionFromSides(sides, omega.data());
        const PoinsotPicture p = poinsotPictureOf(motion);
        double L2 = 0.0;
        double twiceE = 0.0;
        for (int i = 0; i < 3; ++i) {
            L2 += moments[i] * moments[i] * omega[static_cast<size_t>(i)] *
                  omega[static_cast<size_t>(i)];
            twiceE += moments[i] * omega[static_cast<size_t>(i)] * omega[static_cast<size_t>(i)];
        }
        ASSERT_GT(p.polhode.count, 16);
        for (int k = 0; k < p.polhode.count; ++k) {
            const double* l = p.polhode.points[k];
            EXPECT_NEAR(l[0] * l[0] + l[1] * l[1] + l[2] * l[2], 1.0, 1e-14) << k;
            EXPECT_NEAR(
                l[0] * l[0] / moments[0] + l[1] * l[1] / moments[1] + l[2] * l[2] / moments[2],
                twiceE / L2, 1e-14)
                << k;
        }
        // The polhode closes: it covers one whole period of omega.
        const double* first = p.polhode.points[0];
        const double* last = p.polhode.points[p.polhode.count - 1];
        EXPECT_NEAR(
            std::hypot(std::hypot(first[0] - last[0], first[1] - last[1]), first[2] - last[2]), 0.0,
            1e-9);
        ASSERT_TRUE(p.hasSeparatrix);
        for (const Curve& s : p.separatrix) {
            for (int k = 0; k < s.count; ++k) {
                const double* l = s.points[k];
                EXPECT_NEAR(l[0] * l[0] + l[1] * l[1] + l[2] * l[2], 1.0, 1e-14);
                EXPECT_NEAR(
                    l[0] * l[0] / moments[0] + l[1] * l[1] / moments[1] + l[2] * l[2] / moments[2],
                    1.0 / moments[1], 1e-14)
                    << k;
            }
        }
        // The family: each on the sphere at its own energy, closed, half
        // of them circling the smallest axis (energy above |L|^2 / I_m) and
        // half the largest, each beside its mirror image.
        ASSERT_EQ(p.familyCount, 8);
        int aboveMiddle = 0;
        for (int f = 0; f < p.familyCount; ++f) {
            const Curve& c = p.family[f];
            const double* l0 = c.points[0];
            const double energy = l0[0] * l0[0] / moments[0] + l0[1] * l0[1] / moments[1] +
                                  l0[2] * l0[2] / moments[2];
            aboveMiddle += energy > 1.0 / moments[1] ? 1 : 0;
            for (int k = 0; k < c.count; ++k) {
                const double* l = c.points[k];
                EXPECT_NEAR(l[0] * l[0] + l[1] * l[1] + l[2] * l[2], 1.0, 1e-14);
                EXPECT_NEAR(
                    l[0] * l[0] / moments[0] + l[1] * l[1] / moments[1] + l[2] * l[2] / moments[2],
                    energy, 1e-14);
            }
            const double* last = c.points[c.count - 1];
            EXPECT_NEAR(std::hypot(std::hypot(l0[0] - last[0], l0[1] - last[1]), l0[2] - last[2]),
                        0.0, 1e-9);
        }
        EXPECT_EQ(aboveMiddle, 4);
        for (int axis = 0; axis < 3; ++axis) {
            for (int k = 0; k < p.sphere[axis].count; ++k) {
                const double* l = p.sphere[axis].points[k];
                EXPECT_NEAR(l[0] * l[0] + l[1] * l[1] + l[2] * l[2], 1.0, 1e-14);
            }
        }
    }
}

}  // namespace

// The number after `label` on the readouts' line that holds it.
static double readout(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return NAN;
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// The record's samples over two time units: 20 a time unit for a slow
// spin, and for a fast one at least 40 a turn at its rate (a steady spin
// about one axis, whose rate never changes), each at the step that reaches
// it.
TEST(Samples, TwentyATimeUnitAndFortyATurnOfAFastSpin) {
    const struct {
        double rate, spacing;
    } cases[] = {{0.5, 0.05}, {20.0, 2.0 * M_PI / 20.0 / 40.0}, {100.0, 2.0 * M_PI / 100.0 / 40.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        Explorer e;
        explorerDefaults(e);
        Motion& m = e.motion;
        const double sides[3] = {1.0, 2.0, 3.0};
        const double omega[3] = {0.0, c.rate, 0.0};
        for (int i = 0; i < 3; ++i) {
            m.start.sides[i] = sides[i];
            m.start.omega[i] = omega[i];
        }
        const double h = 1e-4;
        m.start.step = h;
        m.start.stepGiven = true;
        ASSERT_EQ(prepareExplorerStart(m.start), "");
        resetMotion(m);
        for (int n = 0; n < 20000; ++n) stepMotion(m);
        ASSERT_GE(m.samples.size(), 3u);
        for (size_t k = 1; k < m.samples.size(); ++k) {
            EXPECT_NEAR(m.samples[k].t - m.samples[k - 1].t, c.spacing, 1.01 * h) << k;
        }
        EXPECT_NEAR(m.samples.back().t, 2.0, c.spacing + h);
    }
}

// The record's CSV, which the page offers for download: each omega column,
// integrated and exact, holds that component of the 113-bit reference
// motion at the row's time.
TEST(Samples, TheCsvColumnsHoldTheirOwnComponentsOfOmega) {
    Explorer e;
    explorerDefaults(e);
    Motion& m = e.motion;
    ASSERT_EQ(prepareExplorerStart(m.start), "");
    resetMotion(m);
    for (int n = 0; n < 600; ++n) stepMotion(m);

    std::vector<std::vector<std::string>> rows;
    const std::string csv = samplesCsv(m);
    // Comment lines first, naming what the record is of.
    EXPECT_EQ(
        csv.rfind("# spinning-box explorer: the flip of a 1 x 2 x 3 box\n# body: sides 1,2,3\n"
                  "# omega at t = 0: 0.1,1,0.1\n# integrator: rk4\n# step: 0.01 (chosen)\n"
                  "step,t,",
                  0),
        0u)
        << csv.substr(0, 300);
    size_t from = 0;
    while (csv.compare(from, 1, "#") == 0) from = csv.find('\n', from) + 1;
    while (from < csv.size()) {
        const size_t end = csv.find('\n', from);
        std::vector<std::string> cells(1);
        for (size_t k = from; k < end; ++k) {
            if (csv[k] == ',') {
                cells.emplace_back();
            } else {
                cells.back() += csv[k];
            }
        }
        rows.push_back(cells);
        from = end + 1;
    }
    ASSERT_GT(rows.size(), 10u);
    const auto column = [&](const std::string& name) {
        const auto at = std::find(rows[0].begin(), rows[0].end(), name);
        EXPECT_NE(at, rows[0].end()) << name;
        return static_cast<size_t>(at - rows[0].begin());
    };
    std::vector<double> times;
    for (size_t r = 1; r < rows.size(); ++r) times.push_back(std::stod(rows[r][column("t")]));
    const std::array<double, 3> sides = {m.start.sides[0], m.start.sides[1], m.start.sides[2]};
    const std::array<double, 3> omega = {m.start.omega[0], m.start.omega[1], m.start.omega[2]};
    const std::vector<ReferenceState> reference =
        referenceMotion({sides, true}, omega, times, 1e-20);
    for (size_t i = 0; i < 3; ++i) {
        const std::string component = std::to_string(i + 1);
        const size_t integrated = column("omega" + component);
        const size_t exact = column("exact_omega" + component);
        for (size_t r = 1; r < rows.size(); ++r) {
            const double truth = reference[r - 1].omega[i];
            EXPECT_NEAR(std::stod(rows[r][integrated]), truth, 1e-6) << "omega" << component;
            EXPECT_NEAR(std::stod(rows[r][exact]), truth, 1e-9) << "exact_omega" << component;
        }
    }
}

// The speed as a person reads it: whole and decimal speeds as they are, the
// slow ones as a fraction, and the default 1 as 1.
TEST(Readouts, TellTheSpeedAsAPersonWritesIt) {
    Explorer e;
    explorerDefaults(e);
    ASSERT_EQ(prepareExplorerStart(e.motion.start), "");
    resetMotion(e.motion);
    const struct {
        double speed;
        const char* text;
    } cases[] = {{1.0, "1"},    {4.0, "4"},     {1024.0, "1024"},
                 {1.5, "1.5"},  {0.125, "1/8"}, {1.0 / 1024.0, "1/1024"},
                 {0.75, "0.75"}};
    for (const auto& c : cases) {
        e.run.speed = c.speed;
        EXPECT_NE(readoutText(e).find(std::string("speed: ") + c.text + " time unit"),
                  std::string::npos)
            << readoutText(e);
    }
}

namespace {

// What a start does, worked out here from its invariants. With the moments
// sorted s < m < l and D = |L|^2 / 2E, the polhode circles the smallest
// axis when D < I_m and the largest when D > I_m; the middle axis's share
// of L reaches M at the swing's end, where the third component is 0, and L
// lies nearer the middle axis than the circled one there iff M > 1/sqrt 2:
// iff D lies between the harmonic means of I_s, I_m and of I_m, I_l. Two
// equal moments: no middle axis. The half-period of omega (one flip each)
// from the closed form (Landau and Lifshitz, section 37): 2 K(k) / rate.
struct Kind {
    std::string words;  // what the motion line must say
    bool flips;         // the middle axis turns over
    long double half;   // the half-period of omega, flipping only
};

Kind kindByHand(const std::array<double, 3>& sides, const std::array<double, 3>& omega) {
    std::array<long double, 3> I{};
    for (size_t i = 0; i < 3; ++i) {
        const long double b = sides[(i + 1) % 3];
        const long double c = sides[(i + 2) % 3];
        I[i] = b * b + c * c;
    }
    long double twiceE = 0.0L;
    long double L2 = 0.0L;
    for (size_t i = 0; i < 3; ++i) {
        twiceE += I[i] * omega[i] * omega[i];
        L2 += I[i] * I[i] * omega[i] * omega[i];
    }
    std::array<size_t, 3> order = {0, 1, 2};
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return I[a] < I[b]; });
    const long double s = I[order[0]], m = I[order[1]], l = I[order[2]];
    if (s == m || m == l) return {"a symmetric top", false, 0.0L};
    const long double D = L2 / twiceE;
    const std::string middle = "axis " + std::to_string(order[1] + 1);
    if (D == m) return {"on the separatrix: the middle axis, " + middle, true, 0.0L};
    const long double lowest = 2.0L / (1.0L / s + 1.0L / m);
    const long double highest = 2.0L / (1.0L / m + 1.0L / l);
    if (D <= lowest || D >= highest) {
        return {"wobbling about axis " + std::to_string(order[D < m ? 0 : 2] + 1), false, 0.0L};
    }
    // Circling the largest axis as written; circling the smallest, the
    // same with s and l exchanged.
    const long double a = D > m ? s : l, c = D > m ? l : s;
    const long double rate = std::sqrt((c - m) * (L2 - twiceE * a) / (s * m * l));
    const long double k2 = (m - a) * (twiceE * c - L2) / ((c - m) * (L2 - twiceE * a));
    long double x = 1.0L, y = std::sqrt(1.0L - k2);
    for (int n = 0; n < 40; ++n) {
        const long double mean = 0.5L * (x + y);
        y = std::sqrt(x * y);
        x = mean;
    }
    const long double K = 3.14159265358979323846264338327950288L / (2.0L * x);
    return {"flipping: the middle axis, " + middle, true, 2.0L * K / rate};
}

}  // namespace

// The flips the explorer counts, stepped with its own RK4 and chosen step,
// on motions that flip, that wobble about the smallest and the largest
// axis (one, the 70 x 150 x 8 plate, swinging the middle axis's share of L
// to 0.59, past 1/2), on either side of where a wobble becomes a flip, on
// symmetric tops that precess, near the separatrix and on it: the motion
// line names the kind worked out by hand; a wobble or a precession counts
// no flip; a flipping motion counts one each half-period of omega, the
// last two a half-period apart, as many as the exact motion.
TEST(Flips, CountedOnlyWhenTheMiddleAxisTurnsOver) {
    using V = std::array<double, 3>;
    const struct {
        V sides, omega;
    } starts[] = {
        {{1, 2, 3}, {0.1, 1, 0.1}},        // the flip
        {{1, 2, 3}, {0.3, 1, 0.4}},        // a flip far from the separatrix
        {{1, 2, 3}, {0, 0.55, 1}},         // just past where a flip begins, 0.5
        {{1, 2, 3}, {0, 0.45, 1}},         // just short of it: a wobble
        {{1, 2, 3}, {1, 0.1, 0.1}},        // a wobble about the largest moment's axis
        {{1, 2, 3}, {0.1, 0.1, 1}},        // about the smallest's
        {{70, 150, 8}, {0.3, 3, 0.3}},     // the plate: the share swings to +-0.59
        {{0.3, 2.3, 0.3}, {0.3, 3, 0.3}},  // the first preset, a symmetric top
        {{2, 2, 0.6}, {0.5, 0.2, 3}},      // another
        {{1, 2, 4}, {0.5, 1, 0.50001}},    // near the separatrix
        {{1, 2, 4}, {0.5, 1, 0.5}},        // on it (moments 20, 17, 5: D = 17)
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(testing::Message() << "sides " << start.sides[0] << ", " << start.sides[1]
                                        << ", " << start.sides[2] << "; omega " << start.omega[0]
                                        << ", " << start.omega[1] << ", " << start.omega[2]);
        const Kind kind = kindByHand(start.sides, start.omega);
        Explorer e;
        explorerDefaults(e);
        Motion& m = e.motion;
        for (size_t i = 0; i < 3; ++i) {
            m.start.sides[i] = start.sides[i];
            m.start.omega[i] = start.omega[i];
        }
        m.start.stepGiven = false;
        ASSERT_EQ(prepareExplorerStart(m.start), "");
        resetMotion(m);
        const bool separatrix = kind.flips && kind.half == 0.0L;
        // Four and a half half-periods of a flip; 100 time units of anything
        // else, and 20 on the separatrix, before rounding leads the integration off it.
        const double T = separatrix   ? 20.0
                         : kind.flips ? 4.5 * static_cast<double>(kind.half)
                                      : 100.0;
        const long steps = std::lround(T / m.start.step);
        for (long n = 0; n < steps; ++n) stepMotion(m);
        const std::string text = readoutText(e);
        EXPECT_NE(text.find("the exact motion (blue outline): " + kind.words), std::string::npos)
            << text;
        if (!kind.flips) {
            EXPECT_EQ(m.flipCount.flips, 0);
            EXPECT_EQ(m.exactFlips.flips, 0);
            // A wobble's reach, as the motion line gives it: the largest
            // share of L the middle axis takes along the 113-bit reference.
            const size_t at = text.find("the middle axis swings to ");
            if (at == std::string::npos) continue;
            std::vector<double> times;
            for (int n = 1; n <= 2000; ++n) times.push_back(0.01 * n);
            double reach = 0.0;
            for (const ReferenceState& r :
                 referenceMotion({start.sides, true}, start.omega, times, 1e-16)) {
                double L[3];
                for (size_t i = 0; i < 3; ++i) {
                    const double b = start.sides[(i + 1) % 3], c = start.sides[(i + 2) % 3];
                    L[i] = (b * b + c * c) * r.omega[i];
                }
                const double size = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
                reach = std::fmax(reach, std::fabs(L[m.middleAxis]) / size);
            }
            EXPECT_NEAR(std::strtod(text.c_str() + at + 26, nullptr), reach, 0.006) << text;
            continue;
        }
        if (separatrix) {
            // L creeps from one end of the middle axis to the other once at most.
            EXPECT_LE(m.flipCount.flips, 1);
            EXPECT_EQ(m.flipCount.flips, m.exactFlips.flips);
            continue;
        }
        const double half = static_cast<double>(kind.half);
        EXPECT_NEAR(m.flipCount.flips, T / half, 1.5) << "half-period " << half;
        EXPECT_EQ(m.flipCount.flips, m.exactFlips.flips);
        EXPECT_NEAR(m.flipGap, half, 2.0 * m.start.step);
        EXPECT_NE(text.find("flips: " + std::to_string(m.flipCount.flips) + " by the box here"),
                  std::string::npos)
            << text;
    }

    // A step without the gyroscopic term never changes omega: the box it
    // steps never flips while the exact motion beside it does, and the
    // readouts say both, and why.
    Explorer e;
    explorerDefaults(e);
    e.motion.integrator = findIntegrator("engine-nogyro");
    ASSERT_NE(e.motion.integrator, nullptr);
    ASSERT_EQ(prepareExplorerStart(e.motion.start, e.motion.integrator), "");
    resetMotion(e.motion);
    const Kind kind = kindByHand({1, 2, 3}, {0.1, 1, 0.1});
    const long steps = std::lround(2.0 * static_cast<double>(kind.half) / e.motion.start.step);
    for (long n = 0; n < steps; ++n) stepMotion(e.motion);
    EXPECT_EQ(e.motion.flipCount.flips, 0);
    EXPECT_NEAR(e.motion.exactFlips.flips, 2, 1);
    const std::string text = readoutText(e);
    EXPECT_NE(text.find("flips: 0 by the box here, " + std::to_string(e.motion.exactFlips.flips) +
                        " by the exact motion"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("omega never changes"), std::string::npos) << text;
}

// Where the inset's camera, from (3, 2.2, 4) with 30 degrees of field, shows
// p: -1 to 1 across it, left to right and bottom to top.
static std::array<double, 2> insetSeesAt(const std::array<double, 3>& p) {
    const std::array<double, 3> eye = {3.0, 2.2, 4.0};
    const double reach = std::sqrt(9.0 + 4.84 + 16.0);
    const std::array<double, 3> f = {-eye[0] / reach, -eye[1] / reach, -eye[2] / reach};
    std::array<double, 3> s = {f[1] * 0 - f[2] * 1, f[2] * 0 - f[0] * 0, f[0] * 1 - f[1] * 0};
    const double sn = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (double& c : s) c /= sn;
    const std::array<double, 3> u = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                                     s[0] * f[1] - s[1] * f[0]};
    std::array<double, 3> d{};
    for (size_t i = 0; i < 3; ++i) d[i] = p[i] - eye[i];
    const double depth = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
    const double t = std::tan(15.0 * M_PI / 180.0);
    return {(d[0] * s[0] + d[1] * s[1] + d[2] * s[2]) / depth / t,
            (d[0] * u[0] + d[1] * u[1] + d[2] * u[2]) / depth / t};
}

// The inset as a chooser: a press where the inset draws a direction p of
// the sphere (projected here by the inset's camera, from (3, 2.2, 4) with
// 30 degrees of field) starts the motion with L along p, as large as it was.
TEST(SphereChooser, APressOnTheSphereStartsWithLThere) {
    Explorer e;
    explorerDefaults(e);
    Motion& m = e.motion;
    ASSERT_EQ(prepareExplorerStart(m.start), "");
    e.view.width = 900;
    e.view.height = 640;
    restartMotion(e);
    const double size = std::sqrt(m.startInvariants[1]);
    const int side = 160;
    // Where the inset shows p, in window pixels, rows from the top.
    const auto pixelOf = [&](const std::array<double, 3>& p) {
        const std::array<double, 2> at = insetSeesAt(p);
        return std::array<int, 2>{static_cast<int>(900 - side + (at[0] + 1) / 2 * side),
                                  static_cast<int>(640 - side + (1 - at[1]) / 2 * side)};
    };
    for (const std::array<double, 3>& direction :
         {std::array<double, 3>{0.1, 0.99, 0.1}, std::array<double, 3>{0.6, 0.3, 0.74}}) {
        const double n = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                   direction[2] * direction[2]);
        const std::array<double, 3> p = {direction[0] / n, direction[1] / n, direction[2] / n};
        const auto at = pixelOf(p);
        for (int k = 0; k < 3; ++k) stepMotion(m);
        ASSERT_TRUE(pointerButton(e, kLeftButton, true, at[0], at[1]));
        EXPECT_FALSE(e.view.dragging);
        EXPECT_EQ(m.steps, 0);
        double moments[3];
        momentsOf(m.exact, moments);
        std::array<double, 3> momentum{};
        for (size_t i = 0; i < 3; ++i) momentum[i] = moments[i] * m.start.omega[i];
        const double now = std::sqrt(momentum[0] * momentum[0] + momentum[1] * momentum[1] +
                                     momentum[2] * momentum[2]);
        EXPECT_NEAR(now, size, 1e-12 * size) << "|L| kept";
        double cosine = 0.0;
        for (size_t i = 0; i < 3; ++i) cosine += momentum[i] / now * p[i];
        // Within a pixel or two of the inset: 2 / 160 of its 30 degrees.
        EXPECT_GT(cosine, std::cos(0.01)) << "L along the direction pressed";
    }
    // Beside the sphere, and outside the inset: nothing.
    const std::array<double, 3> before = {m.start.omega[0], m.start.omega[1], m.start.omega[2]};
    const int starts = m.starts;
    EXPECT_FALSE(pointerButton(e, kLeftButton, true, 900 - 2, 640 - side + 2));
    EXPECT_FALSE(pointerButton(e, kLeftButton, true, 100, 100));
    EXPECT_EQ(m.starts, starts);
    EXPECT_EQ(m.start.omega[1], before[1]);
}

// Poinsot's construction: the invariable plane is square to L in the
// scene, and as far from the centre as omega reaches along L, both read off
// the 113-bit reference at three times (where they hold still); every
// herpolhode point is omega in the scene at its time, the reference's omega
// turned by its attitude, and lies on that plane. (What the construction
// draws is tested on the recorded frames, explorer_frames_test.)
TEST(PoinsotConstruction, TheHerpolhodeIsOmegaInTheSceneOnTheInvariablePlane) {
    using V = std::array<double, 3>;
    Motion m;
    applyPreset(m, 1);
    ASSERT_EQ(prepareExplorerStart(m.start), "");
    resetMotion(m);
    const V moments = {13.0, 10.0, 5.0};
    const V sides = {1.0, 2.0, 3.0};
    const V omega = {m.start.omega[0], m.start.omega[1], m.start.omega[2]};
    const auto dot = [](const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    // L and omega in the scene from a reference state.
    const auto scene = [&](const ReferenceState& r, bool momentum) {
        const Quat q = {r.attitude[0], r.attitude[1], r.attitude[2], r.attitude[3]};
        V body = r.omega;
        if (momentum) {
            for (size_t i = 0; i < 3; ++i) body[i] *= moments[i];
        }
        return rotated(q, body);
    };
    double normal[3];
    double distance = 0.0;
    invariablePlane(m, normal, distance);
    for (const ReferenceState& r : referenceMotion({sides, true}, omega, {0.7, 3.1, 9.4}, 1e-20)) {
        const V l = scene(r, true);
        const double size = std::sqrt(dot(l, l));
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(normal[i], l[i] / size, 1e-13) << i;
        EXPECT_NEAR(distance, dot(scene(r, false), l) / size, 1e-13 * distance);
    }
    // Step until the ring has taken 400 points.
    int added = 0;
    while (added < 400) {
        const int before = m.trailStart + m.trailCount;
        stepMotion(m);
        added += m.trailStart + m.trailCount != before;
    }
    std::vector<double> times;
    for (int n = 0; n < m.trailCount; ++n) {
        times.push_back(m.trailTimes[(m.trailStart + n) % kTrailPoints]);
    }
    const std::vector<ReferenceState> reference =
        referenceMotion({sides, true}, omega, times, 1e-20);
    const V n = {normal[0], normal[1], normal[2]};
    for (int k = 0; k < m.trailCount; ++k) {
        const double* p = m.herpolhode[(m.trailStart + k) % kTrailPoints];
        const V turned = scene(reference[static_cast<size_t>(k)], false);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(p[i], turned[i], 1e-8) << "point " << k;
        EXPECT_NEAR(dot({p[0], p[1], p[2]}, n), distance, 1e-9 * distance) << "point " << k;
    }
}

// The trail is the middle axis's tip over the last three turns of the
// motion's time, at the explorer's own step for the flip and at a step so
// coarse that the trail takes a point every step. Each kept point is found
// among the tips turned by the attitudes integrated here (the window's RK4,
// written out in the tests' support), which gives its age: the oldest is no
// older than three turns and a sample, and, once that much time has passed,
// no younger than three turns less a sample; before then it is the start.
// (A trail kept as so many points, one a step at most, reached back 8.7
// turns at the coarse step.)
TEST(Trail, CoversTheLastThreeTurnsOfTheMotionsTimeAtAnyStep) {
    using V = std::array<double, 3>;
    const struct {
        V sides, omega;
        double step;  // 0: the explorer's choice
    } cases[] = {
        {{1, 2, 3}, {0.1, 1.0, 0.1}, 0.0},
        {{0.7, 1.9, 3.1}, {0.2, 1.3, -0.15}, 0.12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        Motion m;
        for (size_t i = 0; i < 3; ++i) {
            m.start.sides[i] = c.sides[i];
            m.start.omega[i] = c.omega[i];
        }
        m.start.step = c.step;
        m.start.stepGiven = c.step > 0.0;
        ASSERT_EQ(prepareExplorerStart(m.start), "");
        resetMotion(m);
        const double h = m.start.step;
        // A turn: 2 pi over the fastest |omega|, over some periods of omega.
        const double turn = 2.0 * M_PI / referenceFastestRate({c.sides, true}, c.omega, 60.0);
        const int steps = static_cast<int>(6.0 * turn / h);
        const V moments = {c.sides[1] * c.sides[1] + c.sides[2] * c.sides[2],
                           c.sides[0] * c.sides[0] + c.sides[2] * c.sides[2],
                           c.sides[0] * c.sides[0] + c.sides[1] * c.sides[1]};
        std::vector<V> tips;  // the middle (y) axis's tip after each step
        for (const Quat& q : integratedAttitudes(moments, c.omega, h, steps)) {
            tips.push_back(rotated(q, {0.0, 0.5 * c.sides[1], 0.0}));
        }
        // The step of the tip nearest p, among those up to step n.
        const auto stepOf = [&tips](const double* p, int n) {
            int best = 0;
            double nearest = INFINITY;
            for (int k = 0; k <= n; ++k) {
                const double d =
                    std::hypot(p[0] - tips[k][0], p[1] - tips[k][1], p[2] - tips[k][2]);
                if (d < nearest) {
                    nearest = d;
                    best = k;
                }
            }
            EXPECT_LT(nearest, 1e-7) << "a point that is no tip, at step " << n;
            return best;
        };
        for (int n = 1; n <= steps; ++n) {
            stepMotion(m);
            const int oldest = stepOf(m.trail[m.trailStart], n);
            const double age = (n - oldest) * h;
            const double t = n * h;
            if (t < 3.0 * turn) {
                ASSERT_EQ(oldest, 0) << "at t = " << t;
            } else {
                ASSERT_GE(m.trailCount, 2);
                const int next = stepOf(m.trail[(m.trailStart + 1) % kTrailPoints], n);
                const double sample = (next - oldest) * h;
                ASSERT_LE(age, 3.0 * turn + sample) << "at t = " << t;
                // A sample is taken at the step that reaches its time: a
                // step either way.
                ASSERT_GE(age, 3.0 * turn - sample - h) << "at t = " << t;
            }
        }
    }
}

// The readouts after 200 explicit Euler steps, which drift 2E and |L|^2 by
// different amounts: the kind of motion from the two invariants, the
// moments and invariants from the sides, the drifts from the stepped omega,
// and the attitude's gap in degrees from the 113-bit reference, all worked
// out here.
TEST(Readouts, TellTheKindTheInvariantsTheDriftsAndTheGapOfTheMotionShown) {
    using V = std::array<double, 3>;
    const struct {
        V sides, omega;
    } starts[] = {
        {{1, 2, 3}, {1.0, 0.1, 0.1}},    // near the largest moment, 13
        {{1, 2, 3}, {0.1, 0.1, 1.0}},    // near the smallest, 5
        {{1, 2, 3}, {0.1, 1.0, 0.1}},    // near the middle: the flip
        {{1, 2, 3}, {0.3, 1.0, 0.4}},    // circling the smallest, the middle axis far from L
        {{1, 2, 3}, {0.0, 0.0, 0.0}},    // at rest
        {{1, 2, 3}, {0.0, 2.0, 0.0}},    // about the middle axis alone
        {{2, 2, 0.6}, {0.5, 0.2, 3.0}},  // two moments equal
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(testing::Message() << "omega " << start.omega[0] << ", " << start.omega[1]
                                        << ", " << start.omega[2]);
        Explorer e;
        Motion& m = e.motion;
        for (size_t i = 0; i < 3; ++i) {
            m.start.sides[i] = start.sides[i];
            m.start.omega[i] = start.omega[i];
        }
        m.start.step = 0.01;
        m.start.stepGiven = true;
        m.name = "test";
        ASSERT_EQ(prepareExplorerStart(m.start), "");
        m.integrator = findIntegrator("euler");
        ASSERT_NE(m.integrator, nullptr);
        resetMotion(m);
        for (int n = 0; n < 200; ++n) stepMotion(m);
        const std::string text = readoutText(e);

        V I{};
        for (size_t i = 0; i < 3; ++i) {
            const double b = start.sides[(i + 1) % 3];
            const double c = start.sides[(i + 2) % 3];
            I[i] = b * b + c * c;
        }
        const auto invariants = [&](const double* w) {
            double twiceE = 0.0;
            double L2 = 0.0;
            for (size_t i = 0; i < 3; ++i) {
                twiceE += I[i] * w[i] * w[i];
                L2 += I[i] * I[i] * w[i] * w[i];
            }
            return std::array<double, 2>{twiceE, L2};
        };
        const auto begin = invariants(start.omega.data());
        const auto now = invariants(m.state.omega);

        // The kind, by hand; a steady spin about the middle axis is steady
        // but unstable.
        const int zeros = static_cast<int>(std::count(start.omega.begin(), start.omega.end(), 0.0));
        const std::string kind = zeros == 3   ? "at rest"
                                 : zeros == 2 ? "a steady spin about the middle axis, axis 2 (y): "
                                                "steady but unstable"
                                              : kindByHand(start.sides, start.omega).words;
        EXPECT_NE(text.find("the exact motion (blue outline): " + kind), std::string::npos) << text;
        const bool changes = zeros < 2;
        // What the integrator keeps and loses, and why its step.
        EXPECT_NE(text.find("euler: order 1: every step adds to 2E and |L|^2"), std::string::npos)
            << text;
        EXPECT_NE(text.find("step 0.01, as given"), std::string::npos) << text;

        // The body, what its moment numbers are, and its invariants at the
        // start and now.
        EXPECT_NEAR(readout(text, "I1 "), I[0], 1e-3 * I[0]) << text;
        EXPECT_NEAR(readout(text, "I2 "), I[1], 1e-3 * I[1]) << text;
        EXPECT_NEAR(readout(text, "I3 "), I[2], 1e-3 * I[2]) << text;
        EXPECT_NE(text.find("each the other two sides squared and added, 12 I over the mass"),
                  std::string::npos);
        EXPECT_NEAR(readout(text, "\n2E "), begin[0], 1e-3 * begin[0]) << text;
        EXPECT_NEAR(readout(text, "\n|L|^2 "), begin[1], 1e-3 * begin[1]) << text;
        const size_t lAt = text.find("\n|L|^2 ");
        EXPECT_NEAR(readout(text, "at the start, "), now[0], 1e-3 * now[0]) << text;
        EXPECT_NEAR(readout(text.substr(lAt), "at the start, "), now[1], 1e-3 * now[1]) << text;
        if (!changes) continue;
        // The drifts, relative to the start.
        const double drift2E = (now[0] - begin[0]) / begin[0];
        const double driftL2 = (now[1] - begin[1]) / begin[1];
        EXPECT_NEAR(readout(text, "drift of 2E: "), drift2E, 0.01 * std::fabs(drift2E));
        EXPECT_NEAR(readout(text, "drift of |L|^2: "), driftL2, 0.01 * std::fabs(driftL2));
        // The gap between the stepped attitude and the reference's.
        const ReferenceState r = referenceMotion({start.sides, true}, start.omega, {2.0}, 1e-20)[0];
        const Quaternion& q = m.state.q;
        const double dot = std::fabs(q.w * r.attitude[0] + q.x * r.attitude[1] +
                                     q.y * r.attitude[2] + q.z * r.attitude[3]);
        const double degrees = 2.0 * std::acos(std::fmin(dot, 1.0)) * 180.0 / M_PI;
        EXPECT_NEAR(readout(text, "the box here is "), degrees, 0.01 * degrees) << text;
    }
}

// A symmetric top's cones (the 2 x 2 x 0.6 box: moments 4.36, 4.36, 8, the
// symmetry axis z): after 300 steps the body cone's axis is z turned by the
// 113-bit reference's attitude, the space cone's is L in the scene, the
// reference's I omega turned by its attitude, and their half-angles
// are those of the start, omega's to z and to L, from the closed forms
// cos alpha = omega_z / |omega| and cos beta = 2E / (|L| |omega|). A body
// with three different moments has none.
TEST(SymmetricCones, AboutTheSymmetryAxisAndLWithTheStartsHalfAngles) {
    const std::array<double, 3> sides = {2.0, 2.0, 0.6};
    const std::array<double, 3> moments = {4.36, 4.36, 8.0};
    const std::array<double, 3> omega = {0.5, 0.2, 3.0};
    Motion m;
    for (size_t i = 0; i < 3; ++i) {
        m.start.sides[i] = sides[i];
        m.start.omega[i] = omega[i];
    }
    ASSERT_EQ(prepareExplorerStart(m.start), "");
    resetMotion(m);
    for (int n = 0; n < 300; ++n) stepMotion(m);
    Cone body{};
    Cone space{};
    ASSERT_TRUE(symmetricCones(m, body, space));

    double rate = 0.0;
    double twiceE = 0.0;
    double size = 0.0;
    for (size_t i = 0; i < 3; ++i) {
        rate += omega[i] * omega[i];
        twiceE += moments[i] * omega[i] * omega[i];
        size += moments[i] * moments[i] * omega[i] * omega[i];
    }
    rate = std::sqrt(rate);
    size = std::sqrt(size);
    EXPECT_NEAR(body.halfAngle, std::acos(omega[2] / rate), 1e-9);
    EXPECT_NEAR(space.halfAngle, std::acos(twiceE / (size * rate)), 1e-9);
    // The axes from the reference: z and L, I omega, turned by its attitude.
    const ReferenceState r = referenceMotion({sides, true}, omega, {300 * m.start.step}, 1e-20)[0];
    const Quat q = {r.attitude[0], r.attitude[1], r.attitude[2], r.attitude[3]};
    const std::array<double, 3> axis = rotated(q, {0.0, 0.0, 1.0});
    const std::array<double, 3> l =
        rotated(q, {moments[0] * r.omega[0], moments[1] * r.omega[1], moments[2] * r.omega[2]});
    const double length = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(body.axis[i], axis[i], 1e-8) << i;
        EXPECT_NEAR(space.axis[i], l[i] / length, 1e-12) << i;
    }

    Motion flip;
    applyPreset(flip, 1);
    ASSERT_EQ(prepareExplorerStart(flip.start), "");
    resetMotion(flip);
    EXPECT_FALSE(symmetricCones(flip, body, space));
}

// The inset names each body axis by its rank among the moments and gives
// the moment, beside where its camera shows the axis's tip (1.15 out).
TEST(InsetLabels, NameEachAxisByItsNumberAndMomentAtItsTip) {
    using V = std::array<double, 3>;
    const struct {
        V sides;
        const char* names[3];
    } bodies[] = {
        {{1, 2, 3}, {"I1=13", "I2=10", "I3=5"}},        // moments 13, 10, 5
        {{2, 2, 0.6}, {"I1=4.36", "I2=4.36", "I3=8"}},  // 4.36, 4.36, 8
        {{3, 1, 2}, {"I1=5", "I2=13", "I3=10"}},        // 5, 13, 10
    };
    for (const auto& body : bodies) {
        Motion m;
        for (size_t i = 0; i < 3; ++i) m.start.sides[i] = body.sides[i];
        m.start.omega[0] = 1.0;
        ASSERT_EQ(prepareExplorerStart(m.start), "");
        resetMotion(m);
        InsetLabel labels[3];
        ASSERT_EQ(insetLabels(m, labels), 3);
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_STREQ(labels[axis].text, body.names[axis]) << "axis " << axis;
            V tip = {0.0, 0.0, 0.0};
            tip[axis] = 1.15;
            const std::array<double, 2> at = insetSeesAt(tip);
            EXPECT_NEAR(labels[axis].u, at[0], 1e-12) << "axis " << axis;
            EXPECT_NEAR(labels[axis].v, at[1], 1e-12) << "axis " << axis;
        }
    }
}

// The page drives the explorer by the commands' names: each name is one
// command, each key's command has a name the page can call, and the parts
// the page's checkboxes show are set to the box's state, not toggled.
TEST(NamedCommands, EveryKeyHasANameAndEachNameOneCommand) {
    int count = 0;
    const KeyCommand* all = keyCommands(&count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.emplace_back(all[i].name);
        EXPECT_EQ(commandNamed(all[i].name), &all[i]) << all[i].name;
        if (all[i].key != 0) {
            EXPECT_EQ(commandOfKey(all[i].key), &all[i]) << all[i].key;
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* needed :
         {"run", "stop", "step", "reset", "outline", "construction", "bigInset"}) {
        EXPECT_NE(commandNamed(needed), nullptr) << needed;
    }
    EXPECT_EQ(commandNamed("quit"), nullptr);
    EXPECT_EQ(commandOfKey(0), nullptr);

    Explorer e;
    explorerDefaults(e);
    ASSERT_EQ(prepareExplorerStart(e.motion.start), "");
    restartMotion(e);
    const long before = e.motion.steps;
    commandNamed("step")->act(e);
    EXPECT_EQ(e.motion.steps, before + 1);
    for (const std::string part : {"outline", "construction", "bigInset"}) {
        for (const bool shown : {true, true, false, false}) {
            ASSERT_TRUE(showPart(e, part, shown));
            const bool now = part == "outline"        ? e.view.ghost
                             : part == "construction" ? e.view.construction
                                                      : e.view.bigInset;
            EXPECT_EQ(now, shown) << part;
        }
    }
    EXPECT_FALSE(showPart(e, "ghosts", true));
}

// The labels lie inside the inset, clear of each other, across their tips
// and within two lines of them, at the sizes an inset takes, for a box of
// plain moments and for one whose long labels ("I3=2.74e+04" and
// "I1=2.26e+04") would overlap where centred on their tips.
TEST(InsetLabels, LieClearOfEachOtherBesideTheirTips) {
    using V = std::array<double, 3>;
    for (const V& sides : {V{1, 2, 3}, V{70, 150, 8}, V{0.07, 0.15, 0.008}}) {
        Motion m;
        for (size_t i = 0; i < 3; ++i) m.start.sides[i] = sides[i];
        m.start.omega[0] = 1.0;
        ASSERT_EQ(prepareExplorerStart(m.start), "");
        resetMotion(m);
        InsetLabel labels[3];
        ASSERT_EQ(insetLabels(m, labels), 3);
        for (const int size : {120, 160, 320, 480}) {
            SCOPED_TRACE(testing::Message() << "sides " << sides[0] << ", " << sides[1] << ", "
                                            << sides[2] << "; inset " << size << " px");
            LabelPlace at[3];
            placeInsetLabels(labels, size, at);
            for (size_t n = 0; n < 3; ++n) {
                EXPECT_GE(at[n].x, 0.0);
                EXPECT_GE(at[n].y, 0.0);
                EXPECT_LE(at[n].x + at[n].width, size);
                EXPECT_LE(at[n].y + at[n].height, size);
                const std::array<double, 2> tip =
                    insetSeesAt({n == 0 ? 1.15 : 0.0, n == 1 ? 1.15 : 0.0, n == 2 ? 1.15 : 0.0});
                const double x = 0.5 * (tip[0] + 1.0) * size;
                const double y = 0.5 * (tip[1] + 1.0) * size;
                EXPECT_LE(at[n].x, x) << n;
                EXPECT_GE(at[n].x + at[n].width, x) << n;
                EXPECT_LE(std::fabs(at[n].y + 0.5 * at[n].height - y), 2.0 * at[n].height) << n;
                for (size_t k = 0; k < n; ++k) {
                    const bool across =
                        at[n].x < at[k].x + at[k].width && at[k].x < at[n].x + at[n].width;
                    const bool upDown =
                        at[n].y < at[k].y + at[k].height && at[k].y < at[n].y + at[n].height;
                    EXPECT_FALSE(across && upDown) << labels[n].text << " on " << labels[k].text;
                }
            }
        }
    }
}

// The page's start is refused as data: the field the form names, why, in
// the page's words (never an option's name), and for a step too large, a
// step that the same reader then takes. Every field wrong is named at once.
TEST(PageRefusals, NameTheFieldAndOfferAStepThatRuns) {
    Explorer e;
    explorerDefaults(e);
    struct Case {
        std::array<std::string, 4> texts;  // sides, moments, omega, step
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {{"1,2", "", "", ""}, {"Sides"}},
        {{"", "3,5,9", "", ""}, {"Moments"}},
        {{"", "", "0,nan,1", ""}, {"ω"}},
        {{"", "", "", "-0.5"}, {"Step"}},
        {{"", "", "", "5"}, {"Step"}},
        {{"-1,2,3", "", "NaN,1,1", ""}, {"Sides", "ω"}},
        {{"1,2", "x", "0,0,0,0", "0"}, {"Sides", "Moments", "ω", "Step"}},
        {{"1,2,3", "3,5,7", "", ""}, {"Moments"}},
        {{"1,2,3", "", "1000,1000,1000", "1"}, {"Step"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + " | " + c.texts[1] + " | " + c.texts[2] + " | " + c.texts[3]);
        SpinOptions read;
        const std::vector<PageRefusal> refused =
            readLinkStart(e.motion.start, e.motion.integrator, c.texts.data(), read);
        ASSERT_EQ(refused.size(), c.fields.size());
        for (size_t i = 0; i < refused.size(); ++i) {
            const PageRefusal& r = refused[i];
            EXPECT_EQ(r.field, c.fields[i]);
            EXPECT_FALSE(r.reason.empty());
            const std::string words = forAPerson(r);
            EXPECT_EQ(words.find('\n'), std::string::npos) << words;
            EXPECT_EQ(words.find("--"), std::string::npos) << words;
        }
        const PageRefusal& r = refused.front();
        if (c.texts[3] == "5") {
            ASSERT_FALSE(r.offered.empty());
            EXPECT_LT(std::stod(r.offered), 5.0);
            const std::string offered[4] = {"", "", "", r.offered};
            EXPECT_TRUE(readLinkStart(e.motion.start, e.motion.integrator, offered, read).empty());
            EXPECT_EQ(read.step, std::stod(r.offered));
        } else if (c.texts[3] != "1") {
            EXPECT_EQ(r.offered, "");
        }
    }
    // Sides and moments typed at once: refused, naming both.
    const std::string both[4] = {"1,2,3", "3,5,7", "", ""};
    SpinOptions read;
    const std::vector<PageRefusal> r =
        readLinkStart(e.motion.start, e.motion.integrator, both, read);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(r[0].reason.find("'1,2,3'"), std::string::npos) << r[0].reason;
    EXPECT_NE(r[0].reason.find("the sides"), std::string::npos) << r[0].reason;
}

// Poinsot's construction is first seen from beside its plane: the camera's
// eye 11 degrees above the invariable plane on L's side (L from the flip's
// moments 13, 10, 5 and omega (0.1, 1, 0.1), worked out here), so that the
// ellipsoid is seen touching it; and the box again from where it was seen.
TEST(PoinsotConstruction, IsFirstSeenFromBesideThePlaneAndTheBoxAgainFromWhereItWas) {
    Explorer e;
    explorerDefaults(e);
    ASSERT_EQ(prepareExplorerStart(e.motion.start), "");
    restartMotion(e);
    e.view.yaw = 50.0;
    e.view.pitch = -20.0;
    toggleConstruction(e);
    ASSERT_TRUE(e.view.construction);
    const double L[3] = {13.0 * 0.1, 10.0 * 1.0, 5.0 * 0.1};
    const double size = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
    const double yaw = e.view.yaw * M_PI / 180.0;
    const double pitch = e.view.pitch * M_PI / 180.0;
    const double eye[3] = {std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                           std::cos(pitch) * std::cos(yaw)};
    const double along = (eye[0] * L[0] + eye[1] * L[1] + eye[2] * L[2]) / size;
    EXPECT_NEAR(std::asin(along) * 180.0 / M_PI, 11.0, 1e-9);
    toggleConstruction(e);
    EXPECT_FALSE(e.view.construction);
    EXPECT_EQ(e.view.yaw, 50.0);
    EXPECT_EQ(e.view.pitch, -20.0);
}

// The lesson, one key or button a step: the 1 x 2 x 3 box spun near axis 1
// (the largest moment's) and axis 3 (the smallest's) wobbles, near axis 2
// it flips, and near axis 2 without the gyroscopic term it never flips
// while the exact motion beside it does: the kinds worked out by hand, the
// flips over two half-periods of the flip, each lesson running and saying
// what to see.
TEST(Lessons, WobbleAboutTheLargestAndSmallestAxesFlipAboutTheMiddleAndNotWithoutGyro) {
    Explorer e;
    explorerDefaults(e);
    ASSERT_EQ(lessonCount(), 4);
    const char* expected[4] = {"wobbling about axis 1", "wobbling about axis 3",
                               "flipping: the middle axis, axis 2",
                               "flipping: the middle axis, axis 2"};
    for (int lesson = 0; lesson < 4; ++lesson) {
        SCOPED_TRACE(lesson);
        nextLesson(e);
        Motion& m = e.motion;
        ASSERT_EQ(m.lesson, lesson);
        EXPECT_TRUE(e.run.running);
        EXPECT_STREQ(m.integrator->name, lesson == 3 ? "engine-nogyro" : "rk4");
        const std::array<double, 3> omega = {m.start.omega[0], m.start.omega[1], m.start.omega[2]};
        const Kind kind = kindByHand({1, 2, 3}, omega);
        EXPECT_EQ(kind.words.rfind(expected[lesson], 0), 0u) << kind.words;
        const Kind flip = kindByHand({1, 2, 3}, {0.05, 1, 0.05});
        const long steps = std::lround(2.0 * static_cast<double>(flip.half) / m.start.step);
        for (long n = 0; n < steps; ++n) stepMotion(m);
        const std::string text = readoutText(e);
        EXPECT_NE(text.find("the exact motion (blue outline): " + kind.words), std::string::npos)
            << text;
        EXPECT_NE(text.find(std::string("what to see: ") + lessonSentence(lesson)),
                  std::string::npos);
        EXPECT_EQ(m.flipCount.flips > 0, lesson == 2) << m.flipCount.flips;
        EXPECT_EQ(m.exactFlips.flips > 0, lesson >= 2) << m.exactFlips.flips;
    }
    nextLesson(e);
    EXPECT_EQ(e.motion.lesson, 0);
    choosePreset(e, 1);
    EXPECT_EQ(e.motion.lesson, -1);
    EXPECT_EQ(readoutText(e).find("what to see"), std::string::npos);
}

// docs/explorer.md's key table is the one the command table prints: a key
// added, renamed or described anew in keys.cpp and not in the page fails
// here, with the table to paste.
TEST(KeyTable, TheDocsShowTheTableThatTheCommandsPrint) {
    std::ifstream in(std::string(DOCS_DIR) + "/explorer.md");
    ASSERT_TRUE(in) << DOCS_DIR << "/explorer.md";
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    const std::string open = "<!-- keys: written by keysTable() -->\n";
    const size_t from = page.find(open);
    const size_t to = page.find("<!-- /keys -->", from);
    ASSERT_NE(from, std::string::npos) << "no " << open;
    ASSERT_NE(to, std::string::npos);
    const std::string shown = page.substr(from + open.size(), to - from - open.size());
    EXPECT_EQ(shown, keysTable()) << "paste this between the markers:\n" << keysTable();
    // The quit keys and the pointer are in it, as well as the commands.
    for (const char* also : {"`q`", "`Escape`", "right button", "wheel"}) {
        EXPECT_NE(shown.find(also), std::string::npos) << also;
    }
}
