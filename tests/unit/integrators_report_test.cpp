// docs/integrators.md read back against the data its figures draw
// (docs/integrators-data, both written by make integrators): the local
// slopes printed are those of the errors drawn, the cost ratios those of the
// times drawn, the energy errors those of the energy figure at the same t,
// and every method drawn is named in the legend and has its rows.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lab/lab_orders.h"

namespace {

const std::string kDocs = INTEGRATORS_DOCS;
const char* const kCases[] = {"flip", "hlw", "plate", "dmv", "diag"};

std::string slurp(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The cells of the row "| name | ..." in the table after `heading`.
std::vector<std::string> row(const std::string& report, const std::string& heading,
                             const std::string& name) {
    const size_t section = report.find(heading);
    EXPECT_NE(section, std::string::npos) << heading;
    const size_t at = report.find("\n| " + name + " |", section);
    EXPECT_NE(at, std::string::npos) << name << " under " << heading;
    std::vector<std::string> cells;
    if (section == std::string::npos || at == std::string::npos) return cells;
    std::stringstream line(report.substr(at + 1, report.find('\n', at + 1) - at - 1));
    std::string cell;
    std::getline(line, cell, '|');  // before the first bar
    std::getline(line, cell, '|');  // the name
    while (std::getline(line, cell, '|')) cells.push_back(cell);
    return cells;
}

// A data file's blocks by the method named in each block's "# name" line:
// the rows of numbers under it.
using Blocks = std::map<std::string, std::vector<std::vector<double>>>;
Blocks blocks(const std::string& path, std::vector<std::string>* order = nullptr) {
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    Blocks out;
    std::string line, name;
    while (std::getline(file, line)) {
        if (line.rfind("# ", 0) == 0) {
            name = line.substr(2);
            out[name];
            if (order != nullptr) order->push_back(name);
        } else if (!line.empty()) {
            std::stringstream numbers(line);
            std::vector<double> values;
            for (double v = 0; numbers >> v;) values.push_back(v);
            out[name].push_back(values);
        }
    }
    return out;
}

std::vector<double> numbersIn(const std::string& cell) {
    std::stringstream in(cell);
    std::vector<double> values;
    std::string word;
    while (in >> word)
        if (word.find("**") == std::string::npos && word != "-") values.push_back(std::stod(word));
    return values;
}

TEST(IntegratorsReport, EveryMethodDrawnIsNamedAndHasItsRows) {
    const std::string report = slurp(kDocs + "/integrators.md");
    std::stringstream legend(slurp(kDocs + "/integrators-data/names.txt"));
    std::vector<std::string> names;
    for (std::string name; legend >> name;) names.push_back(name);
    ASSERT_GE(names.size(), 19u);
    for (const char* c : kCases) {
        std::vector<std::string> drawn;
        blocks(kDocs + "/integrators-data/work-" + c + ".dat", &drawn);
        EXPECT_EQ(drawn, names) << c;
    }
    std::vector<std::string> drawn;
    blocks(kDocs + "/integrators-data/energy.dat", &drawn);
    EXPECT_EQ(drawn, names);
    for (const std::string& name : names) {
        for (const char* heading : {"## Work and precision", "## What a step costs",
                                    "## Bounded or secular", "## The flip"})
            EXPECT_FALSE(row(report, heading, name).empty()) << name << " " << heading;
    }
    for (const char* figure : {"integrators.png", "integrators-time.png", "energy.png"}) {
        EXPECT_NE(report.find(std::string("](") + figure + ")"), std::string::npos) << figure;
        EXPECT_TRUE(std::ifstream(kDocs + "/" + figure).good()) << figure;
    }
}

// Each printed local slope is log2 of the ratio of the errors drawn at h and
// h/2, over the errors under 0.1.
TEST(IntegratorsReport, TheSlopesPrintedAreThoseOfTheErrorsDrawn) {
    const std::string report = slurp(kDocs + "/integrators.md");
    for (size_t c = 0; c < 5; ++c) {
        for (const auto& [name, points] :
             blocks(kDocs + "/integrators-data/work-" + kCases[c] + ".dat")) {
            if (name == "exact") continue;  // drawn, with no order to print
            std::vector<double> slopes;
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                const double e0 = points[i][1], e1 = points[i + 1][1];
                if (points[i][3] == 2 * points[i + 1][3] && e0 < 0.1 && e1 < 0.1)
                    slopes.push_back(std::log2(e0 / e1));
            }
            const std::vector<std::string> cells = row(report, "## Work and precision", name);
            ASSERT_GT(cells.size(), c) << name;
            const std::vector<double> printed = numbersIn(cells[c]);
            ASSERT_EQ(printed.size(), slopes.size()) << name << " on " << kCases[c];
            for (size_t i = 0; i < slopes.size(); ++i)
                EXPECT_NEAR(printed[i], slopes[i], 0.006) << name << " on " << kCases[c];
        }
    }
}

// The cost table's ratios are those of the times drawn (milliseconds over
// steps, against rk4's on the same case).
TEST(IntegratorsReport, TheCostsPrintedAreThoseOfTheTimesDrawn) {
    const std::string report = slurp(kDocs + "/integrators.md");
    const double T[] = {40, 100, 100, 10, 10};
    for (size_t c = 0; c < 5; ++c) {
        const Blocks work = blocks(kDocs + "/integrators-data/work-" + kCases[c] + ".dat");
        const auto perStep = [&](const std::string& name) {
            const std::vector<double>& p = work.at(name).back();
            return p[2] / std::round(T[c] / p[3]);
        };
        const double rk4 = perStep("rk4");
        for (const auto& [name, points] : work) {
            if (name == "rk4" || points.empty()) continue;
            const std::vector<std::string> cells = row(report, "## What a step costs", name);
            ASSERT_GT(cells.size(), c + 1) << name;
            const double printed = std::stod(cells[c + 1]);
            EXPECT_NEAR(perStep(name) / rk4, printed, 0.006 + 0.005 * printed)
                << name << " on " << kCases[c];
        }
    }
}

// The energy table's 2E at T = 1000, 2000, 4000 is the energy figure's there.
TEST(IntegratorsReport, TheEnergyErrorsPrintedAreThoseDrawn) {
    const std::string report = slurp(kDocs + "/integrators.md");
    for (const auto& [name, points] : blocks(kDocs + "/integrators-data/energy.dat")) {
        const std::vector<std::string> cells = row(report, "## Bounded or secular", name);
        ASSERT_GE(cells.size(), 3u) << name;
        for (size_t k = 0; k < 3; ++k) {
            const double t = 1000.0 * (1 << k);
            const double printed = std::stod(cells[k]);
            if (!std::isfinite(printed)) continue;  // blown up: not drawn
            bool found = false;
            for (const std::vector<double>& p : points) {
                if (p[0] != t) continue;
                found = true;
                EXPECT_NEAR(p[1], printed, 0.051 * printed) << name << " at " << t;
            }
            EXPECT_TRUE(found) << name << " at " << t;
        }
    }
}

// The fit's rule on errors made here: e = h^p (1 + a h) + a round-off floor.
// It keeps to the finest settled slopes above the floor, and has no answer
// where the slopes never settle above it.
TEST(IntegratorsReport, TheOrderIsFittedOverTheAsymptoticRangeOnly) {
    struct Made {
        double order, a, noise;  // noise: the floor the errors sit on
        double fitted;           // NAN: none
        double within;
    };
    const Made cases[] = {
        {4, 0, 1e-13, 4, 0.01},  // clean, then on the floor: the floor left out
        {4, 8, 1e-13, 4, 0.15},  // pre-asymptotic at the coarse end: its slopes left out
        {2, 0, 0, 2, 0.01},      // no floor at all
        {8, 0, 1e-5, NAN, 0},    // two points above the floor: too few
        {4, 40, 1e-9, NAN, 0},   // still moving when the floor is reached
    };
    for (const Made& m : cases) {
        std::vector<double> hs, errors, floors;
        for (double h = 0.4; h > 0.003; h /= 2) {
            hs.push_back(h);
            // The floor wanders, as rounding does.
            const double wander = m.noise * (1 + 0.5 * std::sin(1e3 * h));
            errors.push_back(std::pow(h, m.order) * (1 + m.a * h) * 1e-2 + wander);
            floors.push_back(100 * m.noise);
        }
        const Orders o = measuredOrders(hs, errors, floors);
        if (std::isnan(m.fitted)) {
            EXPECT_TRUE(std::isnan(o.fitted)) << m.order << " " << m.a << ": " << o.fitted;
        } else {
            EXPECT_NEAR(o.fitted, m.fitted, m.within) << m.order << " " << m.a;
            EXPECT_GE(o.fittedPoints, 3);
        }
        EXPECT_EQ(o.slopes.size(), hs.size() - 1);
    }
}

}  // namespace
