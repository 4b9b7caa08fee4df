// The judge as a user runs it: the trace tool's own runs judged give back
// the trace tool's own error columns, for every integrator; a run written
// out by hand; the flips against the 113-bit integration; the drifts'
// trends and the measured order; and the runs it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "high_precision.h"
#include "integrator_table.h"
#include "steppers.h"
#include "trace_runner.h"

namespace {

TraceResult runJudge(const std::vector<std::string>& arguments) {
    return runCommand(SPINNING_BOX_JUDGE_PATH, arguments);
}

// A file of this text, removed when the test ends.
class TempFile {
  public:
    explicit TempFile(const std::string& text = "") {
        char name[] = "/tmp/judge-test-XXXXXX";
        const int fd = mkstemp(name);
        close(fd);
        path_ = name;
        std::ofstream(path_) << text;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }
    std::string text() const {
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string path_;
};

// The summary's line that starts with `start`, or "".
std::string lineOf(const std::string& out, const std::string& start) {
    for (size_t at = 0; at < out.size();) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        if (out.compare(at, start.size(), start) == 0) return out.substr(at, end - at);
        at = end + 1;
    }
    ADD_FAILURE() << "no line starting '" << start << "' in\n" << out;
    return "";
}

// The number after `label` in `line`.
double numberAfter(const std::string& line, const std::string& label) {
    const size_t at = line.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no '" << label << "' in " << line;
        return NAN;
    }
    return std::strtod(line.c_str() + at + label.size(), nullptr);
}

// Judges a run given as the trace tool's output; the rows judged.
TraceTable judgedRows(const std::vector<std::string>& body, const std::string& csv,
                      std::string* summary = nullptr) {
    const TempFile run(csv);
    const TempFile rows;
    std::vector<std::string> arguments = body;
    arguments.insert(arguments.end(), {run.path(), "--rows", rows.path()});
    const TraceResult r = runJudge(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    if (summary != nullptr) *summary = r.out;
    return readTable(rows.text());
}

// The trace tool's columns are worked out at n h and the judge's at the
// trace's clock t, a sum of steps that strays from n h by rounding: the
// errors differ by at most that stray times omega's rate (a few units here).
TEST(Judge, GivesBackTheTraceToolsOwnErrorColumnsForEveryIntegrator) {
    int count = 0;
    const Integrator* all = integrators(&count);
    const std::vector<std::string> body = {"--sides", "1,2,3"};
    int judged = 0;
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(all[k].name);
        const TraceResult trace = runTrace({"--sides", "1,2,3", "--omega", "0.5,2,0.5", "--step",
                                            "0.01", "--steps", "300", "--integrator", all[k].name});
        if (trace.status == 2 && trace.err.find("not in this build") != std::string::npos) {
            continue;  // an engine this build has not got
        }
        ASSERT_EQ(trace.status, 0) << trace.err;
        const TraceTable theirs = readTable(trace.out);
        const TraceTable ours = judgedRows(body, trace.out);
        ASSERT_EQ(ours.rows.size(), theirs.rows.size());
        for (size_t row = 0; row < ours.rows.size(); ++row) {
            const double t = theirs.at(row, "t");
            ASSERT_EQ(ours.at(row, "t"), t);
            ASSERT_EQ(ours.at(row, "energy_drift"), theirs.at(row, "energy_drift")) << "t " << t;
            ASSERT_EQ(ours.at(row, "momentum_drift"), theirs.at(row, "momentum_drift"));
            ASSERT_NEAR(ours.at(row, "error"), theirs.at(row, "error"), 1e-12) << "t " << t;
            ASSERT_NEAR(ours.at(row, "attitude_error_degrees"),
                        theirs.at(row, "attitude_error_degrees"), 1e-9)
                << "t " << t;
            for (const char* name : {"exact_omega1", "exact_omega2", "exact_omega3",
                                     "exact_attitude_w", "exact_attitude_z"}) {
                ASSERT_NEAR(ours.at(row, name), theirs.at(row, name), 1e-12) << name;
            }
        }
        ++judged;
    }
    EXPECT_GE(judged, 20);
}

// A steady spin about axis 3 of a 1 x 2 x 3 box, omega = (0, 0, 2): the
// exact omega stays (0, 0, 2) and the attitude from q0 is q0 turned by
// (cos t, 0, 0, sin t). The run starts a quarter turn about x from the
// scene's axes, then strays: at t = 1, omega off by (0.001, 0, 0) and the
// attitude turned 0.1 radians too far about body z.
TEST(Judge, MatchesARunWrittenOutByHand) {
    const double c = std::sqrt(0.5);
    const auto attitude = [&](double angle) {  // q0 (cos(a/2), 0, 0, sin(a/2))
        const double w = std::cos(angle / 2), z = std::sin(angle / 2);
        return std::vector<double>{c * w, c * w, -c * z, c * z};
    };
    char csv[512];
    const std::vector<double> q0 = attitude(0), q1 = attitude(2.1);
    std::snprintf(csv, sizeof csv,
                  "qz,t,omega1,extra,omega2,omega3,qw,qx,qy\n"
                  "%.17g,0,0,x,0,2,%.17g,%.17g,%.17g\n"
                  "%.17g,1,0.001,y,0,2,%.17g,%.17g,%.17g\n",
                  q0[3], q0[0], q0[1], q0[2], q1[3], q1[0], q1[1], q1[2]);
    const TraceTable rows = judgedRows({"--sides", "1,2,3"}, csv);
    ASSERT_EQ(rows.rows.size(), 2u);
    const std::vector<double> exact = attitude(2.0);
    EXPECT_NEAR(rows.at(1, "exact_omega3"), 2.0, 1e-15);
    EXPECT_NEAR(rows.at(1, "exact_omega1"), 0.0, 1e-15);
    EXPECT_NEAR(rows.at(1, "exact_attitude_w"), exact[0], 1e-14);
    EXPECT_NEAR(rows.at(1, "exact_attitude_x"), exact[1], 1e-14);
    EXPECT_NEAR(rows.at(1, "exact_attitude_y"), exact[2], 1e-14);
    EXPECT_NEAR(rows.at(1, "exact_attitude_z"), exact[3], 1e-14);
    EXPECT_NEAR(rows.at(1, "error"), 0.001, 1e-15);
    EXPECT_NEAR(rows.at(1, "attitude_error_degrees"), 0.1 * 180 / M_PI, 1e-11);
    // Moments 13, 10, 5: 2E = 5 * 4 at the start, then 13e-6 more.
    EXPECT_NEAR(rows.at(1, "energy_drift"), 13e-6 / 20, 1e-16);
    EXPECT_NEAR(rows.at(1, "momentum_drift"), 169e-6 / 100, 1e-16);
    EXPECT_EQ(rows.at(1, "middle_share"), 0.0);
}

// The first zero of omega2 in the 113-bit integration, narrowed in rounds
// of 101 samples to 1e-8 and then on the line between the two around it
// (off by some (1e-8)^2 times omega2'' / omega2').
double referenceFirstZero(const ReferenceBody& body, const std::array<double, 3>& omega,
                          double from, double to) {
    double before = 0.0, after = 0.0;
    while (to - from > 1e-8) {
        std::vector<double> times;
        for (int i = 0; i <= 100; ++i) times.push_back(from + (to - from) * i / 100);
        const std::vector<ReferenceState> states = referenceMotion(body, omega, times);
        for (int i = 1; i <= 100; ++i) {
            if (states[i].omega[1] * states[i - 1].omega[1] <= 0) {
                from = times[i - 1];
                to = times[i];
                before = states[i - 1].omega[1];
                after = states[i].omega[1];
                break;
            }
        }
    }
    return from + (to - from) * before / (before - after);
}

// The 1 x 2 x 3 box spun near its middle axis flips at the zeros of L_2.
// The exact first flip is the closed form's; the closed-form steps'
// own first flip comes from the cubic between rows 0.01 apart, whose error
// is of order h^4 (a straight line's would be near 1e-6 here).
TEST(Judge, TimesTheFirstFlipAgainstThe113BitIntegration) {
    const double reference = referenceFirstZero({{1, 2, 3}, true}, {0.01, 2, 0.01}, 0, 10);
    std::string summary;
    judgedRows({"--sides", "1,2,3"},
               runTrace({"--sides", "1,2,3", "--omega", "0.01,2,0.01", "--step", "0.01", "--steps",
                         "2000", "--integrator", "exact"})
                   .out,
               &summary);
    const std::string flips = lineOf(summary, "flips of axis 2:");
    EXPECT_NE(flips.find(": 1 in the run, 1 exactly"), std::string::npos) << flips;
    EXPECT_NEAR(numberAfter(flips, "the exact first at t = "), reference, 1e-9);
    EXPECT_NEAR(numberAfter(flips, "the run's first at t = "), reference, 1e-8);
}

// Explicit Euler gains energy step by step; the midpoint rule keeps both
// quadratic invariants to round-off; a splitting into exact rotations keeps
// |L|^2 and its 2E error oscillates; RK4's 2E drifts slowly down.
TEST(Judge, TellsABoundedDriftFromOneThatGrows) {
    struct Case {
        const char* integrator;
        const char* step;
        const char* energy;
        int energySlopeSign;
        const char* momentum;
    };
    const Case cases[] = {
        {"euler", "0.01", "grows", 1, "grows"},
        {"midpoint", "0.01", "bounded", 0, "bounded"},
        {"split123", "0.01", "bounded", 0, "bounded"},
        {"rk4", "0.05", "grows", -1, "grows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.integrator);
        const std::string csv = runTrace({"--sides", "1,2,3", "--omega", "0.5,2,0.5", "--step",
                                          c.step, "--steps", "4000", "--integrator", c.integrator})
                                    .out;
        std::string summary;
        judgedRows({"--sides", "1,2,3"}, csv, &summary);
        const std::string energy = lineOf(summary, "2E: ");
        const std::string momentum = lineOf(summary, "|L|^2: ");
        EXPECT_EQ(energy.substr(4, energy.find(',') - 4), c.energy);
        EXPECT_EQ(momentum.substr(7, momentum.find(',') - 7), c.momentum);
        const double slope = numberAfter(energy, "slope ");
        if (c.energySlopeSign != 0) EXPECT_GT(slope * c.energySlopeSign, 0) << energy;
    }
}

TEST(Judge, MeasuresTheOrderFromRunsAtSeveralSteps) {
    // Steps where the error is well above round-off and the leading term rules.
    struct Case {
        const char* integrator;
        double order;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"euler", 1, {"0.004", "0.002", "0.001"}},
        {"sr2", 2, {"0.004", "0.002", "0.001"}},
        {"rk4", 4, {"0.04", "0.02", "0.01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.integrator);
        std::deque<TempFile> runs;
        std::vector<std::string> arguments = {"--sides", "1,2,3", "--runs"};
        for (const std::string& step : c.steps) {
            const long steps = std::lround(2 / std::stod(step));
            runs.emplace_back(
                runTrace({"--sides", "1,2,3", "--omega", "0.5,2,0.5", "--step", step, "--steps",
                          std::to_string(steps), "--integrator", c.integrator})
                    .out);
            arguments.push_back(runs.back().path());
        }
        const TraceResult r = runJudge(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        for (size_t i = 1; i < c.steps.size(); ++i) {
            const std::string line =
                lineOf(r.out, "  " + c.steps[i - 1] + " to " + c.steps[i] + ":");
            EXPECT_NEAR(numberAfter(line, "omega "), c.order, 0.1) << line;
            EXPECT_NEAR(numberAfter(line, "attitude "), c.order, 0.1) << line;
        }
    }
}

// Every refusal names the file, the line and the column, says why, exits
// with status 2 and writes nothing on standard output.
TEST(Judge, RefusesBadRunsWithTheirLineAndColumn) {
    struct Case {
        const char* what;
        std::string csv;
        std::string where;  // after the file's name
    };
    const std::string header = "t,omega1,omega2,omega3\n";
    const std::string start = "0,0.1,1,0.1\n";
    const std::string attitude = "t,omega1,omega2,omega3,qw,qx,qy,qz\n0,0.1,1,0.1,1,0,0,0\n";
    const Case cases[] = {
        {"empty", "", ":1:1: the file is empty"},
        {"header only", header, ":2:1: no rows: the first row is the start"},
        {"missing", "t,omega1,omega3\n0,1,1\n", ":1:1: no column 'omega2'"},
        {"misspelt", "t,omega1,omega_2,omega3\n0,1,1,1\n",
         ":1:3: no column 'omega2': is 'omega_2' it misspelt?"},
        {"twice", "t,omega1,omega2,omega3,t\n", ":1:5: column 't' given twice"},
        {"not a number", header + start + "0.1,0.1,1,x\n", ":3:4: 'x' is not a number"},
        {"half a number", header + start + "0.1,0.1,1.2.3,1\n", ":3:3: '1.2.3' is not a number"},
        {"empty field", header + start + "0.1,,1,1\n", ":3:2: '' is not a number"},
        {"not finite", header + start + "0.1,0.1,nan,0.1\n", ":3:3: 'nan' is not a finite number"},
        {"overflow", header + start + "0.1,1e999,1,0.1\n", ":3:2: '1e999' is not a finite"},
        {"short row", header + start + "0.1,0.1,1\n", ":3:4: the row has 3 fields, the header 4"},
        {"same time", header + start + "0.1,0.1,1,0.1\n0.1,0.1,1,0.1\n",
         ":4:1: times do not increase: 0.10000000000000001 after 0.10000000000000001"},
        {"time back", header + start + "-0.1,0.1,1,0.1\n", ":3:1: times do not increase"},
        {"empty line", header + start + "\n0.1,0.1,1,0.1\n",
         ":3:1: an empty line before the end of the file"},
        {"half attitude", "t,omega1,omega2,omega3,qw,qx,qy\n", ":1:1: no column 'qz' (the"},
        {"trace's half attitude", "t,omega1,omega2,omega3,attitude_w,attitude_x,attitude_z\n",
         ":1:1: no column 'attitude_y' (the attitude needs all four of its columns)"},
        {"not unit", attitude + "0.1,0.1,1,0.1,1.000002,0,0,0\n",
         ":3:5: the attitude is not a unit quaternion: its length is 1.000002, more than 1e-06 "
         "from 1"},
        {"start too fast", header + "0,1e7,1,0.1\n",
         ":2:2: the start's rate 10000000 is beyond 1e+06 in size"},
        // Comment lines before the header are skipped, and counted.
        {"after comments", "# body: sides 1,2,3\n# step: 0.01\n" + header + start + "0.1,0.1,1,x\n",
         ":5:4: 'x' is not a number"},
        {"comments, no rows", "# a run\n" + header, ":3:1: no rows: the first row is the start"},
        {"comments, missing", "# a run\nt,omega1,omega3\n0,1,1\n", ":2:1: no column 'omega2'"},
        {"comments only", "# a run\n# nothing else\n", ":3:1: no header after the comment lines"},
        {"comments, times", "#\n" + header + start + "0,0.1,1,0.1\n",
         ":4:1: times do not increase"},
        {"comment after the header", header + "# not here\n" + start, ":2:2: the row has 1 fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFile run(c.csv);
        const TraceResult r = runJudge({"--sides", "1,2,3", run.path()});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("spinning-box-judge: " + run.path() + c.where, 0), 0u) << r.err;
    }
    // Within 1e-6 of unit length, and extra columns of any text, are taken.
    const TempFile near(attitude + "0.1,0.1,1,0.1,1.0000009,0,0,0\n");
    EXPECT_EQ(runJudge({"--sides", "1,2,3", near.path()}).status, 0);
    // So are a spreadsheet's byte-order mark, line ends and spaces.
    const TempFile spreadsheet("\xEF\xBB\xBFt , omega1,omega2,omega3\r\n0,0.1, +1,0.1\r\n");
    EXPECT_EQ(runJudge({"--sides", "1,2,3", spreadsheet.path()}).status, 0);
    // So are comment lines before the header, and the rows judged as without them.
    const std::string rows = header + start + "0.1,0.1,1,0.1\n";
    const TempFile plain(rows);
    const TempFile commented("# body: sides 1,2,3\n#\n# omega at t = 0: 0.1,1,0.1\n" + rows);
    const TraceResult judged = runJudge({"--sides", "1,2,3", commented.path()});
    EXPECT_EQ(judged.status, 0) << judged.err;
    std::string same = runJudge({"--sides", "1,2,3", plain.path()}).out;
    same.replace(same.find(plain.path()), plain.path().size(), commented.path());
    EXPECT_EQ(judged.out, same);
}

TEST(Judge, RefusesBodiesAndCommandLinesAsTheOtherToolsDo) {
    const TempFile run("t,omega1,omega2,omega3\n0,0.1,1,0.1\n0.1,0.1,1,0.1\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--moments", "1,2,5", run.path()},
         "--moments: '1,2,5' is not a real body: 5 is not less than 1 + 2"},
        {{"--sides", "1,0,3", run.path()}, "--sides: '1,0,3' has a side that is not positive"},
        {{"--sides", "1,2,3", "--moments", "2,3,4", run.path()}, "--moments: '2,3,4' cannot go"},
        {{run.path()}, "no body given: give --sides or --moments"},
        {{"--sides", "1,2,3"}, "no run given"},
        {{"--sides", "1,2,3", "--runs", run.path()}, "--runs: needs two runs or more"},
        {{"--sides", "1,2,3", "--rows", "/nonexistent/rows.csv", run.path()},
         "--rows: cannot write '/nonexistent/rows.csv'"},
        {{"--sides", "1,2,3", "/nonexistent/run.csv"}, "/nonexistent/run.csv: cannot be read"},
        {{"--sides", "1,2,3", "--runs", run.path(), run.path()}, ":3:1: the same step as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const TraceResult r = runJudge(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

}  // namespace
