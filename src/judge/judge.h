// The judge: one run of any integrator, row by row, against the exact motion
// of the free body from the run's own first row. No I/O: the program reads
// the run from CSV and the Python module from arrays, and both hand it here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "exact_motion.h"
#include "flips.h"
#include "invariants.h"
#include "quaternion.h"

// One run as columns: rows times t, omega (rows x 3, body axes) and, if the
// run has them, the attitudes q (rows x 4: w, x, y, z, body to scene).
struct RunView {
    size_t rows = 0;
    const double* t = nullptr;
    const double* omega = nullptr;
    const double* q = nullptr;  // none: the run has no attitude
};

// What is wrong with a run: the row (from 0), the column by its name and
// the reason, in the words both ways in show.
struct RunFault {
    size_t row = 0;
    std::string column;
    std::string reason;
};
// The faults the judge refuses: no rows, numbers that are not finite, times
// that do not increase, an attitude more than kUnitTolerance from unit length,
// a start beyond the tools' largest rate. Empty reason: none.
constexpr double kUnitTolerance = 1e-6;
RunFault findRunFault(const RunView& run);

// The start the run is judged from: its first row fixes omega (and so the
// exact motion) and the scene frame q0; the exact state at time t is the
// closed form at t - t0, turned by q0.
struct JudgeStart {
    ExactMotion exact;
    double moments[3];
    Invariants invariants;  // 2E and |L|^2 of the first row
    int middle;             // the axis of the middle moment (the first of two equal)
    double t0;
    Quaternion q0;
};
JudgeStart judgeStartOf(const ExactMotion& exact, const RunView& run);

// One row judged.
struct RowJudgement {
    double exactOmega[3];
    Quaternion exactQ;
    double omegaError;        // |omega - exact omega|
    double attitudeDegrees;   // the angle from q to the exact attitude (0 with no q)
    double energyDrift;       // relative change of 2E since the first row
    double momentumDrift;     // of |L|^2
    double middleShare;       // L_m / |L| of the run
    double exactMiddleShare;  // the same, exactly
};
RowJudgement judgeRow(const JudgeStart& start, double t, const double omega[3], const double* q);

// The worst of each error over the rows up to a time.
struct WorstErrors {
    double upTo;  // elapsed time since the first row
    double omega;
    double attitudeDegrees;
    double energy;    // |relative drift of 2E|
    double momentum;  // of |L|^2
};

// Whether an invariant's drift stays bounded or grows: it grows when its
// largest size over the last quarter of the run is more than twice that
// over the first quarter (and above round-off); slope by least squares,
// per unit time.
struct DriftTrend {
    bool grows;
    double slope;
};

struct JudgeSummary {
    size_t rows;
    double span;                     // elapsed time from the first row to the last
    std::vector<WorstErrors> worst;  // up to 1, 10, 100 within the run, then its end
    int middle;                      // the flipping axis, from 0
    FlipCount flips;                 // the run's flips (times elapsed)
    FlipCount exactFlips;            // the exact motion's, over the same span
    DriftTrend energy;
    DriftTrend momentum;
};

// Judges the whole run (which findRunFault passed): the worst errors up to
// each of `upTo` that ends before the run does, and up to its end; each
// row's judgement handed to `each` if given.
using RowSink = std::function<void(size_t row, const RowJudgement& judged)>;
JudgeSummary judgeRun(const ExactMotion& exact, const RunView& run,
                      const std::vector<double>& upTo = {1.0, 10.0, 100.0},
                      const RowSink& each = {});

// "" when two runs start from the same omega (and attitude, if both have
// one) to 1e-9 of its size; else the reason they do not.
std::string startMismatch(const RunView& first, const RunView& other);

// Several runs of one start at different steps: the measured order between
// neighbours, from the worst errors up to the span all of them cover.
struct RunOfStep {
    double step;  // the run's first time step
    WorstErrors worst;
};
struct LocalOrder {
    double coarse;  // the larger step
    double fine;    // the smaller
    double omega;   // log(e_coarse / e_fine) / log(coarse / fine), omega's error
    double attitude;
};
// The runs in the order given; the orders between steps sorted from the largest.
std::vector<LocalOrder> localOrders(std::vector<RunOfStep> runs);
