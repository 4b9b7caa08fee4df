// The real explorer's GL calls, recorded from outside while real X input
// drives it: every frame turns the box by the attitude after that frame's
// number of steps, draws the exact attitude's outline by the exact attitude
// at that time, and points L the one fixed way, all against references
// worked out here: omega and the attitude integrated by steps written out
// below, the exact attitude by a 113-bit integration. And the clock paces
// the steps: t advances by the speed times the time that passes, whether the
// frames come as fast as the machine draws them or a few a second.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "high_precision.h"
#include "recorded_frames.h"
#include "reference_attitude.h"
#include "running_program.h"

namespace {

const std::string kExplorer = SPINNING_BOX_EXPLORER_PATH;
const std::string kRecorder = GL_RECORDER_PATH;

using Vec = std::array<double, 3>;

// The flip of a 1 x 2 x 3 box, the explorer's first start.
const Vec kSides = {1, 2, 3};
const Vec kOmega = {0.1, 1, 0.1};
const Vec kMoments = {13, 10, 5};
const double kStep = 0.01;

double distance(const std::vector<double>& recorded, const std::array<double, 16>& m) {
    double worst = 0.0;
    for (size_t i = 0; i < 16; ++i) worst = std::fmax(worst, std::fabs(recorded[i] - m[i]));
    return worst;
}

// What one frame drew: the box's and the outline's matrices, the tips of the
// L and omega arrows, the centre of the inset's mark of L, the readout of t,
// and the clock at its swap.
struct Drawn {
    std::vector<double> box;
    std::vector<double> outline;
    std::vector<double> momentumTip;
    std::vector<double> omegaTip;
    std::vector<double> mark;
    std::vector<std::array<double, 2>> strip;  // the flip strip's (t, share)
    std::vector<Vec> trail;                    // the middle axis's trail, oldest first
    double t = NAN;
    double clock = NAN;
    bool slowed = false;
};

Drawn whatWasDrawn(const Frame& frame) {
    Drawn d;
    for (size_t i = 0; i < frame.size(); ++i) {
        const Call& c = frame[i];
        if (c.name == "glMultMatrixd" && i + 3 < frame.size() && frame[i + 1].name == "glScaled") {
            // The box: quads; the outline: lines.
            if (frame[i + 2].name == "glBegin" && frame[i + 2].args[0] == 7) {
                d.box = c.args;
            } else if (frame[i + 2].name == "glBegin" && frame[i + 2].args[0] == 1) {
                d.outline = c.args;
            }
        }
        if (c.name == "glColor3ub" && c.args == std::vector<double>{115, 26, 153} &&
            i + 3 < frame.size()) {
            d.momentumTip = frame[i + 3].args;
        }
        if (c.name == "glColor3ub" && c.args == std::vector<double>{230, 115, 0} &&
            i + 3 < frame.size()) {
            d.omegaTip = frame[i + 3].args;
        }
        // The flip strip's curve, in grey-blue, in (t, share).
        if (c.name == "glColor3ub" && c.args == std::vector<double>{127, 140, 141} &&
            i + 1 < frame.size() && frame[i + 1].name == "glBegin") {
            for (size_t v = i + 2; v < frame.size() && frame[v].name == "glVertex2d"; ++v) {
                d.strip.push_back({frame[v].args[0], frame[v].args[1]});
            }
        }
        // The trail, in grey.
        if (c.name == "glColor3ub" && c.args == std::vector<double>{140, 140, 140} &&
            i + 1 < frame.size() && frame[i + 1].name == "glBegin") {
            for (size_t v = i + 2; v < frame.size() && frame[v].name == "glVertex3dv"; ++v) {
                d.trail.push_back({frame[v].args[0], frame[v].args[1], frame[v].args[2]});
            }
        }
        // The mark: three black strokes about its centre.
        if (c.name == "glColor3ub" && c.args == std::vector<double>{0, 0, 0} &&
            i + 7 < frame.size() && frame[i + 1].name == "glBegin") {
            d.mark.assign(3, 0.0);
            for (size_t v = 0; v < 6; ++v) {
                for (size_t k = 0; k < 3; ++k) d.mark[k] += frame[i + 2 + v].args[k] / 6.0;
            }
        }
        if (c.name == "glDebugMessageInsert" && c.text.rfind("t = ", 0) == 0) {
            d.t = std::strtod(c.text.c_str() + 4, nullptr);
        }
        if (c.name == "glDebugMessageInsert" && c.text.find("slowed") != std::string::npos) {
            d.slowed = true;
        }
        if (c.name == "clock") d.clock = c.args[0];
    }
    return d;
}

class RecordedExplorer {
  public:
    explicit RecordedExplorer(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment = {}) {
        char path[] = "/tmp/spinning-box-explorer-gl-XXXXXX";
        close(mkstemp(path));
        path_ = path;
        std::vector<std::string> env = {"LD_PRELOAD=" + recorderPreload(kRecorder),
                                        "GL_RECORD_OUT=" + path_, "GL_RECORD_CLOCK=1"};
        env.insert(env.end(), environment.begin(), environment.end());
        std::vector<std::string> argv = {kExplorer};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        program_ = std::make_unique<RunningProgram>(kExplorer, argv, env);
    }
    ~RecordedExplorer() { unlink(path_.c_str()); }
    RecordedExplorer(const RecordedExplorer&) = delete;
    RecordedExplorer& operator=(const RecordedExplorer&) = delete;

    RunningProgram& program() { return *program_; }
    const std::string& path() const { return path_; }
    long frames() const { return framesRecorded(path_); }
    // Waits until more than `count` frames have been drawn (for up to two
    // minutes: a loaded machine may draw slowly).
    bool waitBeyond(long count) const {
        for (int tries = 0; tries < 12000; ++tries) {
            if (frames() > count) return true;
            pause(10);
        }
        return false;
    }
    // Waits until no frame has come for 300 ms.
    void waitStill() const {
        long seen = frames();
        for (int tries = 0; tries < 100; ++tries) {
            pause(300);
            const long now = frames();
            if (now == seen) return;
            seen = now;
        }
    }
    // Stops the running start, goes back to t = 0 with "r" (once stopped,
    // no frame comes until a command asks for one, so the first frame after
    // "r" shows the start), then takes `clicks` single steps, each waiting
    // for its frame.
    void restartAndStep(int clicks) {
        program_->pressKey(XK_x);
        waitStill();
        const long stopped = frames();
        program_->pressKey(XK_r);
        ASSERT_TRUE(waitBeyond(stopped));
        for (int click = 0; click < clicks; ++click) {
            const long before = frames();
            program_->click(3);
            ASSERT_TRUE(waitBeyond(before)) << "click " << click;
        }
    }
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> out;
        for (const Frame& f : readFrames(path_)) out.push_back(whatWasDrawn(f));
        return out;
    }

  private:
    std::string path_;
    std::unique_ptr<RunningProgram> program_;
};

TEST(ExplorerFrames, EveryFrameTurnsTheBoxAndTheOutlineByTheReferencesAndLStaysPut) {
    RecordedExplorer explorer({});
    RunningProgram& program = explorer.program();
    // Back to t = 0, then single steps, a short run, the outline off and
    // on again, and single steps once more.
    ASSERT_NO_FATAL_FAILURE(explorer.restartAndStep(40));
    program.pressKey(XK_z);
    pause(400);
    program.pressKey(XK_x);
    for (const unsigned long key : {XK_g, XK_g}) {
        program.pressKey(key);
        const long before = explorer.frames();
        program.click(3);
        ASSERT_TRUE(explorer.waitBeyond(before));
    }
    pause(200);
    program.pressKey(XK_q);
    EXPECT_EQ(program.waitForExit(), 0);

    const std::vector<Drawn> frames = explorer.drawn();
    ASSERT_GT(frames.size(), 44U);
    const int most = 20000;
    std::vector<Vec> omegas;
    const std::vector<Quat> integrated =
        integratedAttitudes(kMoments, kOmega, kStep, most, &omegas);

    // Which step each frame shows: the one whose integrated attitude its box
    // has. After "r", the steps count up from 0 and never back.
    std::vector<int> stepOf(frames.size(), -1);
    int last = -1;
    bool reset = false;
    int readouts = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        ASSERT_EQ(frames[f].box.size(), 16U) << "frame " << f << " drew no box";
        int best = -1;
        double bestDistance = 1e300;
        for (int n = 0; n <= most; ++n) {
            const double d = distance(frames[f].box, matrixOf(integrated[static_cast<size_t>(n)]));
            if (d < bestDistance) {
                bestDistance = d;
                best = n;
            }
        }
        ASSERT_LT(bestDistance, 1e-9) << "frame " << f << ": no step's attitude fits its box";
        // r goes back to the start, and its frame shows it.
        if (!reset && best < last) {
            reset = true;
            EXPECT_EQ(best, 0) << "frame " << f << ": r went back, but not to the start";
        } else {
            ASSERT_GE(best, last) << "frame " << f << ": the steps went back";
        }
        stepOf[f] = best;
        last = best;
        // The readouts, when the frame writes them anew, tell the same time.
        if (!std::isnan(frames[f].t)) {
            EXPECT_NEAR(frames[f].t, best * kStep, 0.006) << "frame " << f;
            ++readouts;
        }
    }
    EXPECT_GE(readouts, 20) << "too few readouts to tell the time";
    ASSERT_TRUE(reset) << "the steps never went back to 0 after r";
    EXPECT_GE(last, 40) << "the single steps and the run took too few steps";

    // The outline: the exact attitude at n h, from the 113-bit integration.
    std::vector<double> times;
    for (size_t f = 0; f < frames.size(); ++f) times.push_back(std::fmax(stepOf[f], 0) * kStep);
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const std::vector<ReferenceState> exact =
        referenceMotion({{kSides[0], kSides[1], kSides[2]}, true}, kOmega, sorted);
    int outlines = 0;
    int hidden = 0;
    const std::vector<Drawn>& scenes = frames;
    for (size_t f = 0; f < frames.size(); ++f) {
        if (frames[f].outline.empty()) {
            ++hidden;
            continue;
        }
        ++outlines;
        const size_t at = static_cast<size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), times[f]) - sorted.begin());
        const Quat q = {exact[at].attitude[0], exact[at].attitude[1], exact[at].attitude[2],
                        exact[at].attitude[3]};
        ASSERT_LT(distance(frames[f].outline, matrixOf(q)), 1e-9) << "frame " << f;
    }
    EXPECT_GT(outlines, 40);
    EXPECT_GE(hidden, 1) << "g never hid the outline";
    EXPECT_FALSE(scenes.back().outline.empty()) << "the second g did not bring it back";

    // L: fixed in the scene, along I omega(0). Omega: the step's omega
    // turned into the scene by the step's attitude. The inset's mark: L's
    // direction seen from the body, I omega / |I omega| of the step.
    const auto unit = [](const Vec& v) {
        const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return Vec{v[0] / n, v[1] / n, v[2] / n};
    };
    const auto along = [&](const std::vector<double>& drawn, const Vec& expected, double tolerance,
                           const char* what, size_t f) {
        ASSERT_EQ(drawn.size(), 3U) << "frame " << f << " drew no " << what;
        const Vec d = unit({drawn[0], drawn[1], drawn[2]});
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_NEAR(d[i], expected[i], tolerance) << what << ", frame " << f;
        }
    };
    const Vec l = unit({kMoments[0] * kOmega[0], kMoments[1] * kOmega[1], kMoments[2] * kOmega[2]});
    int marks = 0;
    for (size_t f = 0; f < scenes.size(); ++f) {
        along(scenes[f].momentumTip, l, 1e-12, "L", f);
        const auto n = static_cast<size_t>(std::max(stepOf[f], 0));
        along(scenes[f].omegaTip, unit(rotated(integrated[n], omegas[n])), 1e-9, "omega", f);
        if (scenes[f].mark.empty()) continue;
        const Vec w = omegas[n];
        along(scenes[f].mark, unit({kMoments[0] * w[0], kMoments[1] * w[1], kMoments[2] * w[2]}),
              1e-9, "the inset's mark", f);
        ++marks;
    }
    EXPECT_GT(marks, 40);

    // The flip strip: every point is a step's time and its middle axis's
    // share of L, 10 omega_y / |L|, by the steps written out here; the
    // newest is at most two samples' spacing (0.05) behind the frame. The
    // first frame is the scene alone, the strip and the readouts after it.
    const double momentum = std::sqrt(kMoments[0] * kMoments[0] * kOmega[0] * kOmega[0] +
                                      kMoments[1] * kMoments[1] * kOmega[1] * kOmega[1] +
                                      kMoments[2] * kMoments[2] * kOmega[2] * kOmega[2]);
    size_t points = 0;
    for (size_t f = 0; f < scenes.size(); ++f) {
        const auto& strip = scenes[f].strip;
        if (f == 0) {
            EXPECT_TRUE(strip.empty()) << "the first frame drew more than the scene";
            continue;
        }
        ASSERT_FALSE(strip.empty()) << "frame " << f << " drew no flip strip";
        for (const auto& p : strip) {
            const auto n = static_cast<size_t>(std::lround(p[0] / kStep));
            ASSERT_NEAR(p[0], static_cast<double>(n) * kStep, 1e-9) << "frame " << f;
            ASSERT_NEAR(p[1], kMoments[1] * omegas[n][1] / momentum, 1e-9) << "frame " << f;
        }
        EXPECT_GE(strip.back()[0], std::max(stepOf[f], 0) * kStep - 0.1) << "frame " << f;
        points += strip.size();
    }
    EXPECT_GT(points, scenes.size());
}

// At a coarse step (ten times the one chosen for this start) the
// integrated attitude parts from the exact one: the box follows the steps,
// the outline the 113-bit reference, and the two are far apart by the last
// frame, beyond the tolerance either is held to.
TEST(ExplorerFrames, AtACoarseStepTheOutlineKeepsToTheExactAttitudeWhileTheBoxParts) {
    const double h = 0.1;
    RecordedExplorer explorer({"--step", "0.1"});
    RunningProgram& program = explorer.program();
    ASSERT_NO_FATAL_FAILURE(explorer.restartAndStep(60));
    pause(200);
    program.pressKey(XK_q);
    EXPECT_EQ(program.waitForExit(), 0);

    const std::vector<Drawn> frames = explorer.drawn();
    const Drawn& last = frames.back();
    ASSERT_EQ(last.box.size(), 16U);
    ASSERT_EQ(last.outline.size(), 16U);
    const int steps = static_cast<int>(std::lround(last.t / h));
    ASSERT_EQ(steps, 60) << "t = " << last.t;
    const std::vector<Quat> integrated = integratedAttitudes(kMoments, kOmega, h, steps);
    EXPECT_LT(distance(last.box, matrixOf(integrated.back())), 1e-9);
    const ReferenceState exact =
        referenceMotion({{kSides[0], kSides[1], kSides[2]}, true}, kOmega, {steps * h})[0];
    const Quat q = {exact.attitude[0], exact.attitude[1], exact.attitude[2], exact.attitude[3]};
    EXPECT_LT(distance(last.outline, matrixOf(q)), 1e-9);
    std::array<double, 16> outline{};
    std::copy(last.outline.begin(), last.outline.end(), outline.begin());
    // A hundred times the tolerance either is held to.
    EXPECT_GT(distance(last.box, outline), 1e-7) << "the step is not coarse enough to tell";
}

// At a step so coarse that the trail takes a point every step, the trail
// drawn is the middle axis's tip at each of the last steps that lie within
// three turns, a turn being 2 pi over the fastest |omega| of the 113-bit
// reference: it reaches back three turns, give or take a step, and no
// further. (A trail of so many points reached back to t = 0.12 here.)
TEST(ExplorerFrames, AtACoarseStepTheTrailDrawnCoversTheLastThreeTurns) {
    const Vec sides = {0.7, 1.9, 3.1};
    const Vec omega = {0.2, 1.3, -0.15};
    const double h = 0.12;
    RecordedExplorer explorer(
        {"--sides", "0.7,1.9,3.1", "--omega", "0.2,1.3,-0.15", "--step", "0.12"});
    RunningProgram& program = explorer.program();
    ASSERT_NO_FATAL_FAILURE(explorer.restartAndStep(150));
    pause(200);
    program.pressKey(XK_q);
    EXPECT_EQ(program.waitForExit(), 0);

    const Drawn last = explorer.drawn().back();
    const int steps = static_cast<int>(std::lround(last.t / h));
    ASSERT_EQ(steps, 150) << "t = " << last.t;
    const double turn =
        2.0 * M_PI / referenceFastestRate({{sides[0], sides[1], sides[2]}, true}, omega, 60.0);
    const size_t count = last.trail.size();
    ASSERT_GE(count, 2U);
    const double reach = static_cast<double>(count - 1) * h;
    EXPECT_LE(reach, 3.0 * turn + h);
    EXPECT_GE(reach, 3.0 * turn - h);
    // The moments b^2 + c^2 and so on: the middle one is y's.
    const Vec moments = {sides[1] * sides[1] + sides[2] * sides[2],
                         sides[0] * sides[0] + sides[2] * sides[2],
                         sides[0] * sides[0] + sides[1] * sides[1]};
    const std::vector<Quat> integrated = integratedAttitudes(moments, omega, h, steps);
    const size_t first = static_cast<size_t>(steps) + 1 - count;
    for (size_t k = 0; k < count; ++k) {
        const Vec tip = rotated(integrated[first + k], {0.0, 0.5 * sides[1], 0.0});
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(last.trail[k][i], tip[i], 1e-9) << k;
    }
}

// One glBegin ... glEnd of a frame: its mode, its vertices (z = 0 for
// glVertex2d) with the colour each was given in, and the bottom and top of
// the orthographic projection it was drawn under (NaN under a perspective).
struct Shape {
    int mode = -1;
    std::vector<Vec> points;
    std::vector<std::array<int, 3>> colours;
    std::array<double, 2> ortho = {NAN, NAN};
    std::array<int, 3> colour() const {
        return colours.empty() ? std::array<int, 3>{} : colours[0];
    }
};

std::vector<Shape> shapesOf(const Frame& frame) {
    std::vector<Shape> shapes;
    std::array<int, 3> colour = {-1, -1, -1};
    std::array<double, 2> ortho = {NAN, NAN};
    bool inside = false;
    for (const Call& c : frame) {
        if (c.name == "glColor3ub") {
            colour = {static_cast<int>(c.args[0]), static_cast<int>(c.args[1]),
                      static_cast<int>(c.args[2])};
        } else if (c.name == "glOrtho") {
            ortho = {c.args[2], c.args[3]};
        } else if (c.name == "gluPerspective") {
            ortho = {NAN, NAN};
        } else if (c.name == "glBegin") {
            shapes.emplace_back();
            shapes.back().mode = static_cast<int>(c.args[0]);
            shapes.back().ortho = ortho;
            inside = true;
        } else if (c.name == "glEnd") {
            inside = false;
        } else if (inside && c.name.rfind("glVertex", 0) == 0) {
            shapes.back().points.push_back(
                {c.args[0], c.args[1], c.args.size() > 2 ? c.args[2] : 0.0});
            shapes.back().colours.push_back(colour);
        }
    }
    return shapes;
}

// The shapes of one colour and mode.
std::vector<Shape> shapesIn(const std::vector<Shape>& shapes, std::array<int, 3> colour, int mode) {
    std::vector<Shape> out;
    for (const Shape& s : shapes) {
        if (s.mode == mode && s.colour() == colour) out.push_back(s);
    }
    return out;
}

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const Vec& a) { return std::sqrt(dot(a, a)); }
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec scaled(const Vec& a, double k) { return {k * a[0], k * a[1], k * a[2]}; }
Vec unitOf(const Vec& a) { return scaled(a, 1.0 / norm(a)); }
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec centroid(const std::vector<Vec>& points) {
    Vec c = {0, 0, 0};
    for (const Vec& p : points) c = {c[0] + p[0], c[1] + p[1], c[2] + p[2]};
    return scaled(c, 1.0 / static_cast<double>(points.size()));
}
Vec momentsOfSides(const Vec& s) {
    return {s[1] * s[1] + s[2] * s[2], s[0] * s[0] + s[2] * s[2], s[0] * s[0] + s[1] * s[1]};
}

// The step a frame shows, by its readout of t (two decimals, a hundredth a
// step); -1 when the frame did not write the readouts anew.
int stepShown(const Frame& frame, double h) {
    const double t = whatWasDrawn(frame).t;
    return std::isnan(t) ? -1 : static_cast<int>(std::lround(t / h));
}

// The explorer's first camera looks at the centre from yaw 31 and pitch
// 34.4 degrees (as from (3, 4, 5)), 7.07 box diagonals of the window
// program's box, 2.34, away.
Vec firstEye(const Vec& sides) {
    const double yaw = 31.0 * M_PI / 180.0;
    const double pitch = 34.4 * M_PI / 180.0;
    const double distance = 7.07 * norm(sides) / 2.34;
    return {distance * std::cos(pitch) * std::sin(yaw), distance * std::sin(pitch),
            distance * std::cos(pitch) * std::cos(yaw)};
}

// What the flip strip's sign labels read: the sign of the stroke text
// nearest each of the strip's +1 and -1 lines, '+' where a vertical stroke
// crosses the first character's bar, '-' where none does; and whether a 1
// follows it. The label strokes are in pixels, the lines in shares: each
// is placed by the projection it was drawn under.
std::string stripLabels(const std::vector<Shape>& shapes) {
    const std::vector<Shape> lines = shapesIn(shapes, {200, 200, 200}, 1);
    const std::vector<Shape> strokes = shapesIn(shapes, {90, 90, 90}, 1);
    if (lines.size() != 1 || strokes.size() != 1) return "no strip";
    const auto height = [](const Shape& s, double y) {
        return (y - s.ortho[0]) / (s.ortho[1] - s.ortho[0]);
    };
    double plus = NAN;
    double minus = NAN;
    for (const Vec& p : lines[0].points) {
        if (p[1] == 1.0) plus = height(lines[0], p[1]);
        if (p[1] == -1.0) minus = height(lines[0], p[1]);
    }
    std::string read;
    for (const double line : {plus, minus}) {
        // The strokes nearer this line than the other.
        std::vector<std::array<Vec, 2>> label;
        const std::vector<Vec>& p = strokes[0].points;
        for (size_t k = 0; k + 1 < p.size(); k += 2) {
            const double y = height(strokes[0], 0.5 * (p[k][1] + p[k + 1][1]));
            if (std::fabs(y - line) < std::fabs(y - (line == plus ? minus : plus))) {
                label.push_back({p[k], p[k + 1]});
            }
        }
        double left = 1e300;
        for (const auto& s : label) left = std::fmin(left, std::fmin(s[0][0], s[1][0]));
        // The bar of the sign: the horizontal stroke that starts at the left.
        double barEnd = NAN;
        double barY = NAN;
        for (const auto& s : label) {
            if (s[0][1] == s[1][1] && std::fmin(s[0][0], s[1][0]) == left) {
                barEnd = std::fmax(s[0][0], s[1][0]);
                barY = s[0][1];
            }
        }
        bool crossed = false;
        bool one = false;
        for (const auto& s : label) {
            if (s[0][0] != s[1][0]) continue;
            const double lo = std::fmin(s[0][1], s[1][1]);
            const double hi = std::fmax(s[0][1], s[1][1]);
            if (s[0][0] > left && s[0][0] < barEnd && lo < barY && hi > barY) crossed = true;
            if (s[0][0] > barEnd) one = true;
        }
        read += std::string(std::isnan(barEnd) ? "?"
                            : crossed          ? "+"
                                               : "-") +
                (one ? "1" : "") + " ";
    }
    return read;
}

// The box's faces, each shaded by how squarely it faces the camera, 0.6 of
// its colour edge on or turned away and the whole colour facing it; the
// arrows' heads slim cones, their radius 1.3 of the arrow's thickness, 0.004
// of the camera's distance (a few pixels at any distance), their length 4
// thicknesses, or 0.3 of a short arrow; and the flip strip's labels, +1 by
// the line at +1 and -1 by the line at -1. All in the frames of the flip,
// placed by the attitudes integrated here.
TEST(ExplorerDrawing, FacesShadedArrowHeadsSlimAndTheStripLabelledByItsLines) {
    RecordedExplorer explorer({});
    RunningProgram& program = explorer.program();
    ASSERT_NO_FATAL_FAILURE(explorer.restartAndStep(30));
    pause(200);
    program.pressKey(XK_q);
    EXPECT_EQ(program.waitForExit(), 0);

    std::vector<Vec> omegas;
    const std::vector<Quat> integrated = integratedAttitudes(kMoments, kOmega, kStep, 30, &omegas);
    const Vec eye = firstEye(kSides);
    const Vec toEye = unitOf(eye);
    const double thickness = 0.004 * norm(eye);
    const double reach = 0.85 * norm(kSides);
    // The faces by their outward normals in the body, and their colours:
    // the + ends of x, y, z strong red, green and blue, the - ends pale.
    const struct {
        Vec normal;
        std::array<int, 3> colour;
    } faces[] = {
        {{1, 0, 0}, {200, 40, 40}},    {{-1, 0, 0}, {240, 170, 170}}, {{0, 1, 0}, {40, 160, 40}},
        {{0, -1, 0}, {170, 230, 170}}, {{0, 0, 1}, {40, 70, 200}},    {{0, 0, -1}, {170, 190, 245}},
    };
    int checked = 0;
    int facingSquarely = 0;
    for (const Frame& frame : readFrames(explorer.path())) {
        const int n = stepShown(frame, kStep);
        if (n < 0 || n > 30) continue;
        SCOPED_TRACE(testing::Message() << "step " << n);
        const std::vector<Shape> shapes = shapesOf(frame);
        const Quat& q = integrated[static_cast<size_t>(n)];
        // The box: the one set of 24 quads (the panes laid in are quads of four).
        const std::vector<Shape> quads = [&] {
            std::vector<Shape> out;
            for (const Shape& s : shapes) {
                if (s.mode == 7 && s.points.size() == 24) out.push_back(s);
            }
            return out;
        }();
        ASSERT_EQ(quads.size(), 1U);
        ASSERT_EQ(quads[0].points.size(), 24U);
        for (size_t f = 0; f < 6; ++f) {
            const std::vector<Vec> corners(quads[0].points.begin() + 4 * f,
                                           quads[0].points.begin() + 4 * f + 4);
            const Vec normal = scaled(centroid(corners), 2.0);
            bool found = false;
            for (const auto& face : faces) {
                if (norm(minus(face.normal, normal)) > 1e-12) continue;
                found = true;
                const double facing = dot(rotated(q, face.normal), toEye);
                const double shade = 0.6 + 0.4 * std::fmax(0.0, facing);
                facingSquarely += facing > 0.5;
                for (size_t k = 0; k < 3; ++k) {
                    EXPECT_NEAR(quads[0].colours[4 * f][k], face.colour[k] * shade, 0.51)
                        << "face " << f << ", facing " << facing;
                }
            }
            EXPECT_TRUE(found) << "face " << f << " is no face of the box";
        }
        // The arrows' heads: L's, 0.85 of the box's diagonal long, and
        // omega's, as long in proportion to |omega| over its largest.
        for (const auto& arrow : {std::array<int, 3>{115, 26, 153}, {230, 115, 0}}) {
            const std::vector<Shape> fans = shapesIn(shapes, arrow, 6);
            ASSERT_EQ(fans.size(), 1U);
            const Vec tip = fans[0].points[0];
            const std::vector<Vec> rim(fans[0].points.begin() + 1, fans[0].points.end() - 1);
            const Vec foot = centroid(rim);
            const double length = norm(tip);
            if (arrow[0] == 115) EXPECT_NEAR(length, reach, 1e-12 * reach);
            const double head = norm(minus(tip, foot));
            EXPECT_NEAR(dot(minus(tip, foot), tip), head * length, 1e-9 * length) << "off its axis";
            EXPECT_NEAR(head, std::fmin(4.0 * thickness, 0.3 * length), 1e-9 * length);
            for (const Vec& p : rim) EXPECT_NEAR(norm(minus(p, foot)), 1.3 * thickness, 1e-9);
        }
        EXPECT_EQ(stripLabels(shapes), "+1 -1 ");
        ++checked;
    }
    EXPECT_GE(checked, 10);
    EXPECT_GE(facingSquarely, checked) << "no face turned squarely to the camera";
}

// Poinsot's construction as drawn (key p): the invariable plane's grid is
// square to L in the scene, L from the 113-bit reference; the drawn omega
// ends on the plane and on the drawn ellipsoid, whose normal there is the
// plane's: the ellipsoid touches the plane at omega's tip. The ellipsoid's
// axes are the body's, turned by the reference's attitude, its semi-axes in
// proportion 1/sqrt(I_i), and omega drawn at the ellipsoid's own scale; the
// herpolhode lies on the plane. Each as the frame drew it.
void constructionTouches(const std::vector<Shape>& shapes, const Vec& moments,
                         const ReferenceState& r) {
    const Vec w = {r.omega[0], r.omega[1], r.omega[2]};
    const Quat q = {r.attitude[0], r.attitude[1], r.attitude[2], r.attitude[3]};
    const Vec l = unitOf(rotated(q, {moments[0] * w[0], moments[1] * w[1], moments[2] * w[2]}));
    double twiceE = 0.0;
    for (size_t i = 0; i < 3; ++i) twiceE += moments[i] * w[i] * w[i];
    // The ellipsoid: three loops, each through two of its semi-axes, which
    // lie along the body's axes turned by the reference's attitude: the
    // drawn point most nearly along each axis is its semi-axis, and |a_i|^2
    // I_i is the same for all three.
    const std::vector<Shape> loops = shapesIn(shapes, {150, 95, 30}, 2);
    ASSERT_EQ(loops.size(), 3U);
    std::vector<Vec> semi;
    double scale = NAN;
    for (size_t i = 0; i < 3; ++i) {
        Vec e = {0, 0, 0};
        e[i] = 1.0;
        const Vec axis = rotated(q, e);
        Vec best = {0, 0, 0};
        for (const Shape& loop : loops) {
            for (const Vec& p : loop.points) {
                if (std::fabs(dot(unitOf(p), axis)) > std::fabs(dot(unitOf(best), axis)) ||
                    norm(best) == 0.0) {
                    best = p;
                }
            }
        }
        EXPECT_GT(std::fabs(dot(unitOf(best), axis)), 1.0 - 1e-9)
            << "no semi-axis along axis " << i;
        semi.push_back(best);
        // The drawing's scale: drawn length over sqrt(2E / I).
        const double k = norm(best) / std::sqrt(twiceE / moments[i]);
        if (std::isnan(scale)) scale = k;
        EXPECT_NEAR(k, scale, 1e-9 * scale) << "axis " << i;
    }
    // The plane: its grid's normal and its distance from the centre.
    const std::vector<Shape> grids = shapesIn(shapes, {170, 170, 170}, 1);
    ASSERT_EQ(grids.size(), 1U);
    const std::vector<Vec>& g = grids[0].points;
    Vec normal = {0, 0, 0};
    for (size_t k = 2; k + 1 < g.size() && norm(normal) < 0.5; k += 2) {
        const Vec c = cross(unitOf(minus(g[1], g[0])), unitOf(minus(g[k + 1], g[k])));
        if (norm(c) > 0.5) normal = unitOf(c);
    }
    if (dot(normal, l) < 0) normal = scaled(normal, -1.0);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(normal[i], l[i], 1e-8) << "the plane is not square to L";
    const double distance = dot(normal, g[0]);
    for (const Vec& p : g) EXPECT_NEAR(dot(normal, p), distance, 1e-9 * distance);
    // Omega's tip: on the plane and on the ellipsoid, which is square to
    // the plane there, and omega at the ellipsoid's scale.
    const std::vector<Shape> omegaLines = shapesIn(shapes, {230, 115, 0}, 1);
    ASSERT_EQ(omegaLines.size(), 1U);
    const Vec tip = omegaLines[0].points[1];
    EXPECT_NEAR(norm(tip), scale * norm(w), 1e-8 * norm(tip));
    EXPECT_NEAR(dot(normal, tip), distance, 1e-8 * distance) << "omega's tip is off the plane";
    double on = 0.0;
    Vec gradient = {0, 0, 0};
    for (const Vec& a : semi) {
        const double along = dot(tip, unitOf(a)) / norm(a);
        on += along * along;
        gradient = {gradient[0] + along / norm(a) * a[0] / norm(a),
                    gradient[1] + along / norm(a) * a[1] / norm(a),
                    gradient[2] + along / norm(a) * a[2] / norm(a)};
    }
    EXPECT_NEAR(on, 1.0, 1e-8) << "omega's tip is off the ellipsoid";
    const Vec n = unitOf(gradient);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(n[i], normal[i], 1e-7) << "the ellipsoid crosses the plane at omega's tip";
    }
    const std::vector<Shape> herpolhodes = shapesIn(shapes, {200, 0, 150}, 3);
    ASSERT_EQ(herpolhodes.size(), 1U);
    ASSERT_GE(herpolhodes[0].points.size(), 2U);
    for (const Vec& p : herpolhodes[0].points) {
        EXPECT_NEAR(dot(normal, p), distance, 1e-8 * distance)
            << "a herpolhode point off the plane";
    }
}

// The construction for the flip and for a symmetric top, after some single
// steps; the symmetric top's two cones too: the body cone about the
// symmetry axis turned by the reference's attitude, the space cone about L
// in the scene, each with the half-angle of omega to its axis, from the
// closed forms cos alpha = |omega_z| / |omega| and cos beta = 2E / (|L|
// |omega|), worked out from the start; omega lies on both.
TEST(ExplorerDrawing, PoinsotsPlaneTouchesTheEllipsoidAtOmegaAndTheConesTurnAboutTheirAxes) {
    const struct {
        const char* what;
        Vec sides, omega;
        bool cones;
    } cases[] = {
        {"the flip", kSides, kOmega, false},
        {"a symmetric top", {2, 2, 0.6}, {0.5, 0.2, 3}, true},
    };
    const int steps = 40;
    const double h = 0.01;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto triple = [](const Vec& v) {
            std::ostringstream s;
            s.precision(17);
            s << v[0] << "," << v[1] << "," << v[2];
            return s.str();
        };
        RecordedExplorer explorer(
            {"--sides", triple(c.sides), "--omega", triple(c.omega), "--step", "0.01"});
        RunningProgram& program = explorer.program();
        program.pressKey(XK_p);
        ASSERT_NO_FATAL_FAILURE(explorer.restartAndStep(steps));
        pause(200);
        program.pressKey(XK_q);
        EXPECT_EQ(program.waitForExit(), 0);
        const std::vector<Frame> frames = readFrames(explorer.path());
        ASSERT_FALSE(frames.empty());
        ASSERT_EQ(stepShown(frames.back(), h), steps);
        const std::vector<Shape> shapes = shapesOf(frames.back());
        const Vec moments = momentsOfSides(c.sides);
        const ReferenceState r = referenceMotion({c.sides, true}, c.omega, {steps * h}, 1e-20)[0];
        ASSERT_NO_FATAL_FAILURE(constructionTouches(shapes, moments, r));
        const std::vector<Shape> bodyRims = shapesIn(shapes, {120, 160, 240}, 2);
        const std::vector<Shape> spaceRims = shapesIn(shapes, {225, 130, 205}, 2);
        if (!c.cones) {
            EXPECT_TRUE(bodyRims.empty() && spaceRims.empty()) << "cones for no symmetric top";
            continue;
        }
        ASSERT_EQ(bodyRims.size(), 1U);
        ASSERT_EQ(spaceRims.size(), 1U);
        const Quat q = {r.attitude[0], r.attitude[1], r.attitude[2], r.attitude[3]};
        const Vec w = {r.omega[0], r.omega[1], r.omega[2]};
        const Vec l = unitOf(rotated(q, {moments[0] * w[0], moments[1] * w[1], moments[2] * w[2]}));
        const Vec symmetry = rotated(q, {0, 0, c.omega[2] < 0 ? -1.0 : 1.0});
        double twiceE = 0.0;
        double momentum = 0.0;
        for (size_t i = 0; i < 3; ++i) {
            twiceE += moments[i] * c.omega[i] * c.omega[i];
            momentum += moments[i] * moments[i] * c.omega[i] * c.omega[i];
        }
        const double rate = norm(c.omega);
        const Vec omegaTip = shapesIn(shapes, {230, 115, 0}, 1)[0].points[1];
        const struct {
            const char* what;
            const Shape& rim;
            Vec axis;
            double halfAngle;
        } cones[] = {
            {"the body cone", bodyRims[0], symmetry, std::acos(std::fabs(c.omega[2]) / rate)},
            {"the space cone", spaceRims[0], l, std::acos(twiceE / (std::sqrt(momentum) * rate))},
        };
        for (const auto& cone : cones) {
            SCOPED_TRACE(cone.what);
            const Vec centre = centroid(cone.rim.points);
            const Vec axis = unitOf(centre);
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(axis[i], cone.axis[i], 1e-8);
            const double radius = norm(minus(cone.rim.points[0], centre));
            EXPECT_NEAR(std::atan2(radius, norm(centre)), cone.halfAngle, 1e-8);
            EXPECT_NEAR(std::acos(dot(unitOf(omegaTip), cone.axis)), cone.halfAngle, 1e-8)
                << "omega is not on the cone";
        }
    }
}

// Where the scene's camera shows the scene point p, in window pixels from
// the lower left, by the recorded viewport, perspective and eye (looking at
// the centre, the scene's y up), worked out here.
struct SceneCamera {
    std::vector<double> viewport;     // x, y, width, height
    std::vector<double> perspective;  // fovy in degrees, aspect, near, far
    std::vector<double> lookAt;       // eye, centre, up
    std::vector<double> boxScale;     // the box's glScaled
    std::array<double, 2> pixelOf(const Vec& p) const {
        const Vec eye = {lookAt[0], lookAt[1], lookAt[2]};
        const Vec forward = unitOf(minus({lookAt[3], lookAt[4], lookAt[5]}, eye));
        const Vec right = unitOf(cross(forward, {lookAt[6], lookAt[7], lookAt[8]}));
        const Vec up = cross(right, forward);
        const Vec d = minus(p, eye);
        const double f = 1.0 / std::tan(0.5 * perspective[0] * M_PI / 180.0);
        const double x = f / perspective[1] * dot(d, right) / dot(d, forward);
        const double y = f * dot(d, up) / dot(d, forward);
        return {viewport[0] + 0.5 * (x + 1) * viewport[2],
                viewport[1] + 0.5 * (y + 1) * viewport[3]};
    }
    // The size of a pixel at the centre's distance, in scene units.
    double pixel() const {
        const Vec eye = {lookAt[0], lookAt[1], lookAt[2]};
        return 2.0 * norm(eye) * std::tan(0.5 * perspective[0] * M_PI / 180.0) / viewport[3];
    }
};

// The camera the box was drawn under.
SceneCamera cameraOfTheBox(const Frame& frame) {
    SceneCamera c;
    std::vector<double> viewport;
    for (size_t i = 0; i + 2 < frame.size(); ++i) {
        const Call& call = frame[i];
        if (call.name == "glViewport") viewport = call.args;
        if (call.name == "gluPerspective") {
            c.perspective = call.args;
            c.viewport = viewport;
        }
        if (call.name == "gluLookAt") c.lookAt = call.args;
        if (call.name == "glMultMatrixd" && frame[i + 1].name == "glScaled" &&
            frame[i + 2].name == "glBegin" && frame[i + 2].args[0] == 7) {
            c.boxScale = frame[i + 1].args;
            return c;
        }
    }
    return {};
}

// Small things a student meets: the inset's axes and their labels in the
// colours of their strong faces, as on the box; a needle a million times
// longer than wide and a millionth thin drawn at least three pixels wide;
// and with the inset enlarged (key b), and after a press on its sphere,
// the scene kept clear of it: the box's corners and the arrows' tips all
// where the scene's camera shows them, within the scene's viewport, left of
// the inset.
TEST(ExplorerDrawing, InsetAxesInFaceColoursNeedlesSeenAndTheSceneClearOfTheEnlargedInset) {
    const std::array<int, 3> axisColours[3] = {{200, 40, 40}, {40, 160, 40}, {40, 70, 200}};
    {
        SCOPED_TRACE("a needle");
        RecordedExplorer explorer({"--sides", "1e6,1e-6,1"});
        ASSERT_NO_FATAL_FAILURE(explorer.restartAndStep(3));
        explorer.program().pressKey(XK_q);
        EXPECT_EQ(explorer.program().waitForExit(), 0);
        const std::vector<Frame> frames = readFrames(explorer.path());
        ASSERT_FALSE(frames.empty());
        const SceneCamera camera = cameraOfTheBox(frames.back());
        ASSERT_EQ(camera.boxScale.size(), 3U);
        const Vec sides = {1e6, 1e-6, 1};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(camera.boxScale[i], std::fmax(sides[i], 3.0 * camera.pixel()),
                        1e-9 * camera.boxScale[i])
                << "side " << i << ", a pixel " << camera.pixel();
        }
        EXPECT_GT(3.0 * camera.pixel(), 1.0) << "the needle is not thin enough to tell";
        // The inset, in the first frame that draws it (the very first is
        // the scene alone): each axis from the centre out to 1.1 in its
        // colour, and the labels in the same three colours.
        std::vector<Shape> shapes;
        int axes = 0;
        for (const Frame& frame : frames) {
            shapes = shapesOf(frame);
            for (const Shape& shape : shapes) {
                if (shape.mode != 1) continue;
                for (size_t k = 0; k + 1 < shape.points.size(); k += 2) {
                    for (size_t i = 0; i < 3; ++i) {
                        Vec tip = {0, 0, 0};
                        tip[i] = 1.1;
                        if (norm(shape.points[k]) == 0.0 &&
                            norm(minus(shape.points[k + 1], tip)) < 1e-12) {
                            EXPECT_EQ(shape.colours[k], axisColours[i]) << "axis " << i;
                            ++axes;
                        }
                    }
                }
            }
            if (axes > 0) break;
        }
        EXPECT_EQ(axes, 3) << "the inset drew not every axis";
        std::vector<std::array<int, 3>> labelColours;
        for (const Shape& shape : shapes) {
            if (shape.mode != 1 || std::isnan(shape.ortho[0]) || shape.points.empty()) continue;
            for (const auto& colour : shape.colours) {
                if (std::find(std::begin(axisColours), std::end(axisColours), colour) !=
                        std::end(axisColours) &&
                    std::find(labelColours.begin(), labelColours.end(), colour) ==
                        labelColours.end()) {
                    labelColours.push_back(colour);
                }
            }
        }
        EXPECT_EQ(labelColours.size(), 3U) << "the labels are not in the axes' three colours";
    }
    // The enlarged inset, and presses on its sphere that turn L to the
    // right and down, towards it.
    RecordedExplorer explorer({});
    RunningProgram& program = explorer.program();
    program.pressKey(XK_b);
    ASSERT_NO_FATAL_FAILURE(explorer.restartAndStep(2));
    for (const std::array<double, 2> at : {std::array<double, 2>{0.7, 0.7}, {0.55, 0.8}}) {
        SCOPED_TRACE(testing::Message() << "a press at " << at[0] << ", " << at[1]);
        XWindowAttributes window;
        XGetWindowAttributes(program.display(), program.window(), &window);
        const int side = std::min(window.width, window.height) / 2;
        const long before = explorer.frames();
        program.clickAt(window.width - side + static_cast<int>(at[0] * side),
                        window.height - side + static_cast<int>(at[1] * side), 1);
        ASSERT_TRUE(explorer.waitBeyond(before));
        explorer.waitStill();
        const std::vector<Frame> frames = readFrames(explorer.path());
        const Frame& frame = frames.back();
        const SceneCamera camera = cameraOfTheBox(frame);
        ASSERT_EQ(camera.boxScale.size(), 3U);
        // The inset as copied into the window: the copy not at the left.
        double insetLeft = NAN;
        for (const Call& c : frame) {
            if (c.name == "glBlitFramebuffer" && c.args.size() >= 8 && c.args[4] > 0) {
                insetLeft = c.args[4];
            }
        }
        ASSERT_FALSE(std::isnan(insetLeft));
        EXPECT_LE(camera.viewport[0] + camera.viewport[2], insetLeft);
        const Drawn drawn = whatWasDrawn(frame);
        std::vector<Vec> points = {
            {drawn.momentumTip[0], drawn.momentumTip[1], drawn.momentumTip[2]},
            {drawn.omegaTip[0], drawn.omegaTip[1], drawn.omegaTip[2]}};
        std::array<double, 16> m{};
        std::copy(drawn.box.begin(), drawn.box.end(), m.begin());
        for (const double a : {-0.5, 0.5})
            for (const double b : {-0.5, 0.5})
                for (const double c : {-0.5, 0.5}) {
                    const Vec local = {a * camera.boxScale[0], b * camera.boxScale[1],
                                       c * camera.boxScale[2]};
                    Vec p = {0, 0, 0};
                    for (size_t r = 0; r < 3; ++r)
                        for (size_t k = 0; k < 3; ++k) p[r] += m[k * 4 + r] * local[k];
                    points.push_back(p);
                }
        for (const Vec& p : points) {
            const auto at2 = camera.pixelOf(p);
            EXPECT_GE(at2[0], camera.viewport[0]);
            EXPECT_LE(at2[0], std::fmin(camera.viewport[0] + camera.viewport[2], insetLeft))
                << "behind the enlarged inset";
            EXPECT_GE(at2[1], 0.0);
            EXPECT_LE(at2[1], camera.viewport[3]);
        }
    }
    program.pressKey(XK_q);
    EXPECT_EQ(program.waitForExit(), 0);
}

// t against the clock over the readouts of a run, after its first half second
// and its first three frames. A frame's t is taken as it starts and its clock
// as it is shown, so a frame far slower than the rest (the first to draw the
// readouts also draws their glyphs once) would skew the pace it starts from.
double paceOf(const std::vector<Drawn>& frames) {
    std::vector<Drawn> readouts;
    for (size_t f = 3; f < frames.size(); ++f) {
        const Drawn& d = frames[f];
        if (!std::isnan(d.t) && d.clock >= frames[0].clock + 0.5) readouts.push_back(d);
    }
    if (readouts.size() < 2) return NAN;
    return (readouts.back().t - readouts.front().t) /
           (readouts.back().clock - readouts.front().clock);
}

// The steps each frame took, on average, between the first and the last
// readout after the first half second.
double stepsPerFrame(const std::vector<Drawn>& frames, double h) {
    size_t first = 0;
    size_t last = 0;
    for (size_t f = 1; f < frames.size(); ++f) {
        if (std::isnan(frames[f].t) || frames[f].clock < frames[0].clock + 0.5) continue;
        if (first == 0) first = f;
        last = f;
    }
    if (last <= first) return NAN;
    return (frames[last].t - frames[first].t) / h / static_cast<double>(last - first);
}

// The frame rates are made here, not left to the machine: "as fast as it
// draws" is whatever the machine gives, and every swap held back 250 ms
// makes at most 4 frames a second, whatever the machine. The pace is judged
// against the clock at the frames actually drawn. At speed 1024 with swaps
// held back 40 ms, a frame owes more than 4096 steps, takes the most it may,
// 2000, and forgives the rest: then every frame advances t by 2000 h.
TEST(ExplorerPacing, TimeAdvancesWithTheClockAtVeryDifferentFrameRates) {
    struct Run {
        const char* what;
        std::string speed;
        long swapDelayMs;  // 0 for none
        double expected;   // time units a second; 0 when slowed
    };
    const long kSlowDelayMs = 250;
    const Run runs[] = {
        {"speed 1, as fast as it draws", "1", 0, 1.0},
        {"speed 1, at most 4 frames a second", "1", kSlowDelayMs, 1.0},
        {"speed 8, as fast as it draws", "8", 0, 8.0},
        {"speed 8, at most 4 frames a second", "8", kSlowDelayMs, 8.0},
        {"speed 1024, swaps held back 40 ms: slowed", "1024", 40, 0.0},
    };
    double fastest = 0.0;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        std::vector<std::string> environment;
        if (run.swapDelayMs > 0) {
            environment.push_back("GL_RECORD_SWAP_DELAY_MS=" + std::to_string(run.swapDelayMs));
        }
        RecordedExplorer explorer({"--speed", run.speed}, environment);
        // Four seconds at the least, and at least 14 frames however slowly
        // the machine draws them.
        pause(4000);
        ASSERT_TRUE(explorer.waitBeyond(14));
        explorer.program().pressKey(XK_q);
        EXPECT_EQ(explorer.program().waitForExit(), 0);
        const std::vector<Drawn> frames = explorer.drawn();
        const double seconds = frames.back().clock - frames.front().clock;
        const double perSecond = static_cast<double>(frames.size() - 1) / seconds;
        bool slowed = false;
        for (const Drawn& d : frames) slowed = slowed || d.slowed;
        std::printf("%s: %.1f frames a second\n", run.what, perSecond);
        if (run.swapDelayMs > 0) {
            EXPECT_LE(perSecond, 1000.0 / static_cast<double>(run.swapDelayMs));
        } else {
            fastest = std::fmax(fastest, perSecond);
        }
        if (run.expected == 0.0) {
            EXPECT_TRUE(slowed) << "the readouts never said the frames fall behind";
            EXPECT_NEAR(stepsPerFrame(frames, 0.01), 2000.0, 1.0);
        } else {
            EXPECT_FALSE(slowed);
            EXPECT_NEAR(paceOf(frames), run.expected, 0.1 * run.expected);
        }
    }
    // The runs drawn as fast as the machine could came at least twice as
    // often as the held-back ones may.
    EXPECT_GE(fastest, 2.0 * 1000.0 / static_cast<double>(kSlowDelayMs))
        << "the frame rates were not different enough to tell anything";
}

}  // namespace
