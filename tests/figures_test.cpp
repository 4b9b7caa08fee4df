// The generated figures read back against what they claim to show. The
// scripts that draw them (scripts/docs-figures.sh for the README's,
// scripts/integrators-figures.sh for the integrator report's) are run here
// as make docs and make integrators run them, into a folder of the test's
// own, with gnuplot also writing the points of every curve under its title
// (scripts/plot.sh). Each curve, found by its title, must plot the quantity
// the title names: worked out here from the trace tool's own runs (columns
// found by their names, errors and angles recomputed from omega and the
// attitude), or the integrator report's data block of that method; and the
// measured order is fitted again here from the errors drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "trace_runner.h"

namespace {

const std::string kSource = SOURCE_DIR;
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

struct Point {
    double x, y;
    char type;  // gnuplot's: i in range, o out of it, u undefined
};
struct PlottedCurve {
    std::string title;  // empty: drawn without one
    std::vector<Point> points;
};
// A figure's plots, each its curves, in the order gnuplot drew them.
using Plots = std::vector<std::vector<PlottedCurve>>;

// gnuplot's table: "# Curve K of N, M points", "# Curve title: "..."",
// then "x y type" lines; curve 0 starts a new plot.
Plots readPlotted(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    Plots plots;
    std::string line;
    // gnuplot's "# Curve N of M" and "# Curve title: "...""
    const std::string curve = "# Curve ";
    const std::string title = "# Curve title: \"";
    while (std::getline(file, line)) {
        if (line.rfind(title, 0) == 0 && line.size() > title.size() && line.back() == '"') {
            plots.back().back().title = line.substr(title.size(), line.size() - title.size() - 1);
        } else if (line.rfind(curve, 0) == 0 && line.size() > curve.size() &&
                   std::isdigit(static_cast<unsigned char>(line[curve.size()])) != 0) {
            if (line.compare(curve.size(), 2, "0 ") == 0) plots.emplace_back();
            plots.back().emplace_back();
        } else if (!line.empty() && line[0] != '#') {
            std::istringstream in(line);
            Point p{};
            in >> p.x >> p.y >> p.type;
            if (in) plots.back().back().points.push_back(p);
        }
    }
    return plots;
}

std::string slurp(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool near(double a, double b, double absolute) {
    return std::fabs(a - b) <= 1e-9 * std::fabs(b) + absolute;
}

// A temporary folder, removed with the test suite.
std::string makeFolder() {
    char path[] = "/tmp/spinning-box-figures-XXXXXX";
    const char* made = mkdtemp(path);
    EXPECT_NE(made, nullptr);
    return made == nullptr ? "/tmp" : made;
}

// Runs a figure script with FIGURE_TABLES set; fails the test if it fails.
void runScript(const std::string& tables, const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"FIGURE_TABLES=" + tables};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const TraceResult run = runCommand("/usr/bin/env", all);
    ASSERT_EQ(run.status, 0) << arguments[0] << "\n" << run.out << run.err;
}

// ---- The README's figures, against the trace tool's runs.

using Args = std::vector<std::string>;
const Args kFlip = {"--sides", "1,2,3", "--omega", "0.1,1,0.1"};

Args with(Args a, const Args& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// The quantities a figure may show, worked out from a row of a trace.
using Quantity = std::function<double(const TraceTable&, size_t)>;

Quantity column(const std::string& name) {
    return [name](const TraceTable& t, size_t r) { return t.at(r, name); };
}

// |integrated omega - exact omega|, from the two.
double omegaError(const TraceTable& t, size_t r) {
    double sum = 0;
    for (const char* i : {"1", "2", "3"}) {
        const double d =
            t.at(r, std::string("omega") + i) - t.at(r, std::string("exact_omega") + i);
        sum += d * d;
    }
    return std::sqrt(sum);
}

using Vec = std::array<double, 3>;

// v turned by the unit quaternion (w, x, y, z): v + 2w (u x v) + 2 u x (u x v).
Vec turned(double w, const Vec& u, const Vec& v) {
    const auto cross = [](const Vec& a, const Vec& b) {
        return Vec{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const Vec c1 = cross(u, v);
    const Vec c2 = cross(u, c1);
    return {v[0] + 2 * w * c1[0] + 2 * c2[0], v[1] + 2 * w * c1[1] + 2 * c2[1],
            v[2] + 2 * w * c1[2] + 2 * c2[2]};
}

double angleDegrees(const Vec& a, const Vec& b) {
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const Vec c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::hypot(c[0], c[1], c[2]), dot) * kDegrees;
}

// The box's long axis (y) placed by the integrated attitude.
Vec placedAxis(const TraceTable& t, size_t r) {
    return turned(t.at(r, "attitude_w"),
                  {t.at(r, "attitude_x"), t.at(r, "attitude_y"), t.at(r, "attitude_z")}, {0, 1, 0});
}

// The long axis as the window draws it: turned by turn_angle_degrees about
// omega, with GL's z the other way.
Vec drawnAxis(const TraceTable& t, size_t r) {
    const Vec axis{t.at(r, "omega1"), t.at(r, "omega2"), -t.at(r, "omega3")};
    const double length = std::hypot(axis[0], axis[1], axis[2]);
    const double half = 0.5 * t.at(r, "turn_angle_degrees") / kDegrees;
    const double s = std::sin(half) / length;
    return turned(std::cos(half), {s * axis[0], s * axis[1], s * axis[2]}, {0, 1, 0});
}

double tiltDegrees(const Vec& v) { return angleDegrees(v, {0, 1, 0}); }

// The integrated attitude's angle from the exact one.
double attitudeErrorDegrees(const TraceTable& t, size_t r) {
    const double a[4] = {t.at(r, "attitude_w"), t.at(r, "attitude_x"), t.at(r, "attitude_y"),
                         t.at(r, "attitude_z")};
    const double e[4] = {t.at(r, "exact_attitude_w"), t.at(r, "exact_attitude_x"),
                         t.at(r, "exact_attitude_y"), t.at(r, "exact_attitude_z")};
    // |a - e| or |a + e|, whichever is shorter (q and -q are one attitude).
    double minus = 0;
    double plus = 0;
    for (int i = 0; i < 4; ++i) {
        minus += (a[i] - e[i]) * (a[i] - e[i]);
        plus += (a[i] + e[i]) * (a[i] + e[i]);
    }
    const double chord = std::sqrt(std::min(minus, plus));
    return 4 * std::asin(chord / 2) * kDegrees;
}

struct Expected {
    std::string title;  // "" for a curve drawn without one
    Args run;           // the trace tool's arguments
    Quantity y;
    double absolute;  // what rounding may leave of it
};

class ReadmeFigures : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = makeFolder();
        for (const char* sub : {"/data", "/figures", "/tables"})
            std::filesystem::create_directory(folder_ + sub);
        runScript(folder_ + "/tables",
                  {kSource + "/scripts/docs-figures.sh", SPINNING_BOX_TRACE_PATH, folder_ + "/data",
                   folder_ + "/figures"});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    static Plots plotted(const std::string& figure) {
        return readPlotted(folder_ + "/tables/" + figure + ".txt");
    }

    // Every curve of the figure is one of `expected`, by its title, and
    // draws its quantity against t at every row of its run.
    static void check(const std::string& figure, const std::vector<Expected>& expected) {
        std::map<std::string, TraceTable> runs;
        std::vector<bool> used(expected.size(), false);
        size_t curves = 0;
        for (const auto& plot : plotted(figure)) {
            for (const PlottedCurve& curve : plot) {
                ++curves;
                // The first unused expectation of this title that it meets.
                std::string firstFault;
                bool matched = false;
                for (size_t k = 0; k < expected.size() && !matched; ++k) {
                    const Expected& e = expected[k];
                    if (used[k] || e.title != curve.title) continue;
                    std::string key;
                    for (const std::string& a : e.run) key += a + " ";
                    if (runs.count(key) == 0) runs[key] = traceTable(e.run);
                    const TraceTable& table = runs[key];
                    const std::string fault = compare(curve, table, e);
                    if (fault.empty()) {
                        used[k] = matched = true;
                    } else if (firstFault.empty()) {
                        firstFault = fault;
                    }
                }
                EXPECT_TRUE(matched) << figure << ": the curve \"" << curve.title << "\" "
                                     << (firstFault.empty() ? "is not expected" : firstFault);
            }
        }
        EXPECT_EQ(curves, expected.size()) << figure;
    }

    // Whether the curve draws e.y at every row of the run: in order, a
    // point at each row's t, but for the rows a log scale cannot show.
    static std::string compare(const PlottedCurve& curve, const TraceTable& table,
                               const Expected& e) {
        size_t next = 0;
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const double want = e.y(table, r);
            const bool here =
                next < curve.points.size() && near(curve.points[next].x, table.at(r, "t"), 1e-12);
            if (!here || curve.points[next].type == 'u') {
                if (want > 0) return "leaves out t = " + std::to_string(table.at(r, "t"));
                next += here ? 1 : 0;
                continue;
            }
            const Point& p = curve.points[next++];
            if (!near(p.y, want, e.absolute)) {
                std::ostringstream says;
                says.precision(12);
                says << "draws " << p.y << " at t = " << p.x << " where it should be " << want;
                return says.str();
            }
        }
        if (next != curve.points.size()) return "draws points that are no rows of its run";
        return "";
    }

    static std::string folder_;
};
std::string ReadmeFigures::folder_;

TEST_F(ReadmeFigures, EachCurveDrawsWhatItsTitleNames) {
    const Args omega = {"--steps", "1000"};
    check("omega", {{"omega1, integrated", omega, column("omega1"), 1e-15},
                    {"omega3, integrated", omega, column("omega3"), 1e-15},
                    {"omega1, exact", omega, column("exact_omega1"), 1e-15},
                    {"omega3, exact", omega, column("exact_omega3"), 1e-15}});
    check("error", {{"|integrated - exact| for (omega1, omega3)",
                     {"--steps", "100000", "--every", "100"},
                     omegaError,
                     1e-22}});
    const Args flip = with(kFlip, {"--steps", "3000", "--every", "10"});
    check("flip", {{"omega1", flip, column("omega1"), 1e-15},
                   {"omega2", flip, column("omega2"), 1e-15},
                   {"omega3", flip, column("omega3"), 1e-15},
                   {"exact", flip, column("exact_omega1"), 1e-15},
                   {"", flip, column("exact_omega2"), 1e-15},
                   {"", flip, column("exact_omega3"), 1e-15}});
    const Args attitude = {"--steps", "3000", "--every", "5"};
    const auto drawnTilt = [](const TraceTable& t, size_t r) {
        return tiltDegrees(drawnAxis(t, r));
    };
    const auto placedTilt = [](const TraceTable& t, size_t r) {
        return tiltDegrees(placedAxis(t, r));
    };
    const auto gap = [](const TraceTable& t, size_t r) {
        return angleDegrees(drawnAxis(t, r), placedAxis(t, r));
    };
    check("attitude", {{"as the window draws it", attitude, drawnTilt, 1e-6},
                       {"integrated attitude", attitude, placedTilt, 1e-6},
                       {"drawn_axis_gap_degrees", attitude, gap, 1e-6}});
    const Args long_ = {"--steps", "20000", "--every", "20"};
    check("attitude_error",
          {{"the window's box", long_, attitudeErrorDegrees, 1e-11},
           {"flipping 1 x 2 x 3 box", with(kFlip, long_), attitudeErrorDegrees, 1e-11},
           {"1e-9 from the middle axis",
            with({"--sides", "0.7,1.9,3.1", "--omega", "1e-9,1,1e-9"}, long_), attitudeErrorDegrees,
            1e-11}});
}

// The figure's value of <!-- fig:NAME -->, in the README or a page of docs/.
double quotedFigure(const std::string& name) {
    const std::string open = "<!-- fig:" + name + " -->";
    const std::string close = "<!-- /fig -->";
    std::vector<std::string> pages{kSource + "/README.md"};
    for (const auto& entry : std::filesystem::directory_iterator(kSource + "/docs"))
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    for (const std::string& page : pages) {
        const std::string text = slurp(page);
        const size_t start = text.find(open);
        if (start == std::string::npos) continue;
        const size_t value = start + open.size();
        const size_t end = text.find('<', value);
        if (end != std::string::npos && text.compare(end, close.size(), close) == 0)
            return std::stod(text.substr(value, end - value));
    }
    ADD_FAILURE() << "no figure " << name;
    return NAN;
}

// The convergence figure: each box's error at t = 10 against the step, the
// error recomputed here from the last row of a run of that step; RK4's order
// 4 fitted again from the points drawn (above the rounding floor), and the
// same as the order the README quotes.
TEST_F(ReadmeFigures, TheConvergenceFigureDrawsEachBoxsErrorAtTenAndItsOrderIsFour) {
    const struct {
        const char* title;
        Args box;
        const char* figure;
    } boxes[] = {{"1 x 2 x 3 box, flipping", kFlip, "order-flip"},
                 {"the window's 0.3 x 2.3 x 0.3 box", {}, "order-window"}};
    const Plots plots = plotted("convergence");
    ASSERT_EQ(plots.size(), 1u);
    for (const auto& box : boxes) {
        const PlottedCurve* curve = nullptr;
        for (const PlottedCurve& c : plots[0])
            if (c.title == box.title) curve = &c;
        ASSERT_NE(curve, nullptr) << box.title;
        ASSERT_GE(curve->points.size(), 10u) << box.title;
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (const Point& p : curve->points) {
            const long steps = std::lround(10 / p.x);
            const TraceTable run = traceTable(
                with(box.box, {"--step", std::to_string(p.x), "--steps", std::to_string(steps),
                               "--every", std::to_string(steps)}));
            ASSERT_FALSE(run.rows.empty());
            EXPECT_NEAR(run.at(run.rows.size() - 1, "t"), 10.0, 1e-9) << box.title;
            const double error = omegaError(run, run.rows.size() - 1);
            EXPECT_TRUE(near(p.y, error, 1e-22))
                << box.title << ": " << p.y << " drawn at h = " << p.x << " for " << error;
            if (p.y > 1e-12) {
                const double x = std::log(p.x), y = std::log(p.y);
                n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
            }
        }
        ASSERT_GE(n, 5) << box.title;
        const double order = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        EXPECT_NEAR(order, 4.0, 0.1) << box.title;
        EXPECT_NEAR(quotedFigure(box.figure), order, 0.006) << box.title;
    }
}

// ---- The integrator report's figures, against its data, by method.

const char* const kCases[] = {"flip", "hlw", "plate", "dmv", "diag"};

// A data file's blocks by the method named in each block's "# name" line.
std::map<std::string, std::vector<std::vector<double>>> blocks(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    std::map<std::string, std::vector<std::vector<double>>> out;
    std::string line, name;
    while (std::getline(file, line)) {
        if (line.rfind("# ", 0) == 0) {
            name = line.substr(2);
        } else if (!line.empty()) {
            std::istringstream numbers(line);
            std::vector<double> values;
            for (double v = 0; numbers >> v;) values.push_back(v);
            out[name].push_back(values);
        }
    }
    return out;
}

// Whether the curve draws column `x` against column `y` of these rows.
bool draws(const PlottedCurve& curve, const std::vector<std::vector<double>>& rows, size_t x,
           size_t y) {
    if (curve.points.size() != rows.size()) return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!near(curve.points[i].x, rows[i][x], 0) || !near(curve.points[i].y, rows[i][y], 0))
            return false;
    return true;
}

class IntegratorFigures : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = makeFolder();
        runScript(folder_, {kSource + "/scripts/integrators-figures.sh", kData, folder_});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }
    static const std::string kData;
    static std::string folder_;
};
const std::string IntegratorFigures::kData = kSource + "/docs/integrators-data";
std::string IntegratorFigures::folder_;

// A panel a case: each curve is the data block of the method its title
// names, in that panel's case; the legend's panel names the curves in the
// order (and so the colours) the panels draw them.
TEST_F(IntegratorFigures, EachPanelsCurvesAreTheirMethodsErrorsAndTheLegendNamesThemInOrder) {
    std::map<std::string, std::map<std::string, std::vector<std::vector<double>>>> data;
    for (const char* c : kCases) data[c] = blocks(kData + "/work-" + c + ".dat");
    for (const auto& [figure, x] : {std::pair<std::string, size_t>{"integrators", 0},
                                    std::pair<std::string, size_t>{"integrators-time", 2}}) {
        const Plots plots = readPlotted(folder_ + "/" + figure + ".txt");
        ASSERT_EQ(plots.size(), 6u) << figure;
        std::map<std::string, int> casesDrawn;
        std::vector<std::vector<std::string>> titles;
        for (size_t p = 0; p < 5; ++p) {
            titles.emplace_back();
            for (const PlottedCurve& curve : plots[p]) titles.back().push_back(curve.title);
            // The one case whose blocks these curves are, by their titles.
            std::string found;
            for (const char* c : kCases) {
                bool all = !plots[p].empty();
                for (const PlottedCurve& curve : plots[p]) {
                    const auto block = data[c].find(curve.title);
                    all = all && block != data[c].end() && draws(curve, block->second, x, 1);
                }
                if (all) found = c;
            }
            EXPECT_FALSE(found.empty())
                << figure << ", panel " << p + 1 << ": its curves are not their methods' data";
            casesDrawn[found] += 1;
        }
        for (const char* c : kCases) EXPECT_EQ(casesDrawn[c], 1) << figure << ": " << c;
        std::vector<std::string> legend;
        for (const PlottedCurve& curve : plots[5]) legend.push_back(curve.title);
        for (const auto& panel : titles) EXPECT_EQ(legend, panel) << figure << ": the legend";
        EXPECT_GE(legend.size(), 19u) << figure;
    }
}

TEST_F(IntegratorFigures, EachEnergyCurveIsItsMethodsDrift) {
    const auto data = blocks(kData + "/energy.dat");
    const Plots plots = readPlotted(folder_ + "/energy.txt");
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0].size(), data.size());
    for (const PlottedCurve& curve : plots[0]) {
        const auto block = data.find(curve.title);
        ASSERT_NE(block, data.end()) << curve.title;
        EXPECT_TRUE(draws(curve, block->second, 0, 1)) << curve.title << " draws another's drift";
    }
}

}  // namespace
