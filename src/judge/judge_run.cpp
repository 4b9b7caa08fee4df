// A whole run judged: the worst errors up to each time, the flips of the
// middle axis against the exact ones, and whether 2E and |L|^2 drift away.
#include <cmath>

#include "body.h"
#include "crossing_time.h"
#include "euler_rate.h"
#include "judge.h"

namespace {

// Round-off in a relative drift of 2E or |L|^2, below which no trend is told.
constexpr double kRoundOff = 1e-12;
// A checkpoint or a quarter's edge holds the row the clock reaches it at,
// though a sum of steps strays from it by rounding.
constexpr double kClockSlack = 1e-9;

// The zeros of L_m along the samples, each on the cubic through the two
// samples around it: l = I_m omega_m and its rate I_m omega_m'.
struct ZeroTracker {
    bool started = false;
    double last = 0.0;
    double lastRate = 0.0;
    double lastT = 0.0;
    double from = 0.0;  // the samples around the latest zero
    double to = 0.0;
};

void trackZero(ZeroTracker& z, FlipCount& count, double t, double l, double rate) {
    if (z.started && l * z.last < 0) {
        count.lastZero = hermiteZero(z.lastT, t - z.lastT, z.last, z.lastRate, l, rate);
        z.from = z.lastT;
        z.to = t;
    }
    if (l != 0.0 || !z.started) {
        z.started = true;
        z.last = l;
        z.lastRate = rate;
        z.lastT = t;
    }
}

// The zero of the exact L_m between two samples, by bisection on the
// closed form (elapsed times).
double exactZero(const ExactMotion& exact, int axis, double from, double to) {
    double w[3];
    exactOmegaAt(exact, from, w);
    const bool positive = w[axis] > 0;
    for (int i = 0; i < 80 && to - from > 0; ++i) {
        const double mid = 0.5 * (from + to);
        exactOmegaAt(exact, mid, w);
        ((w[axis] > 0) == positive ? from : to) = mid;
    }
    return 0.5 * (from + to);
}

// max |drift| over the first and last quarters, and the sums of the least
// squares line through (x, drift), x = elapsed / span.
struct Trend {
    double firstQuarter = 0.0;
    double lastQuarter = 0.0;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
};

void addToTrend(Trend& trend, double x, double drift) {
    if (x <= 0.25 + kClockSlack) {
        trend.firstQuarter = std::fmax(trend.firstQuarter, std::fabs(drift));
    }
    if (x >= 0.75 - kClockSlack) {
        trend.lastQuarter = std::fmax(trend.lastQuarter, std::fabs(drift));
    }
    trend.n += 1;
    trend.sx += x;
    trend.sy += drift;
    trend.sxx += x * x;
    trend.sxy += x * drift;
}

DriftTrend trendOf(const Trend& t, double span) {
    const double spread = t.n * t.sxx - t.sx * t.sx;
    const double slope = spread > 0 ? (t.n * t.sxy - t.sx * t.sy) / spread / span : 0.0;
    return {t.lastQuarter > kRoundOff && t.lastQuarter > 2.0 * t.firstQuarter, slope};
}

void takeWorst(WorstErrors& worst, const RowJudgement& r) {
    worst.omega = std::fmax(worst.omega, r.omegaError);
    worst.attitudeDegrees = std::fmax(worst.attitudeDegrees, r.attitudeDegrees);
    worst.energy = std::fmax(worst.energy, std::fabs(r.energyDrift));
    worst.momentum = std::fmax(worst.momentum, std::fabs(r.momentumDrift));
}

}  // namespace

JudgeSummary judgeRun(const ExactMotion& exact, const RunView& run, const std::vector<double>& upTo,
                      const RowSink& each) {
    const JudgeStart start = judgeStartOf(exact, run);
    const Body body = momentsBody(start.moments);
    const int m = start.middle;
    JudgeSummary summary{};
    summary.rows = run.rows;
    summary.span = run.t[run.rows - 1] - start.t0;
    summary.middle = m;
    for (const double time : upTo) {
        if (time < summary.span * (1.0 - kClockSlack)) {
            summary.worst.push_back({time, 0, 0, 0, 0});
        }
    }
    summary.worst.push_back({summary.span, 0, 0, 0, 0});
    ZeroTracker runZeros;
    ZeroTracker exactZeros;
    double firstExactFrom = 0.0;
    double firstExactTo = 0.0;
    Trend energy;
    Trend momentum;
    for (size_t row = 0; row < run.rows; ++row) {
        const double* omega = run.omega + 3 * row;
        const double elapsed = run.t[row] - start.t0;
        const RowJudgement r =
            judgeRow(start, run.t[row], omega, run.q == nullptr ? nullptr : run.q + 4 * row);
        if (each) {
            each(row, r);
        }
        for (WorstErrors& worst : summary.worst) {
            if (elapsed <= worst.upTo * (1.0 + kClockSlack)) {
                takeWorst(worst, r);
            }
        }
        double rate[3];
        eulerRate(body, omega, rate);
        trackZero(runZeros, summary.flips, elapsed, start.moments[m] * omega[m],
                  start.moments[m] * rate[m]);
        countFlip(summary.flips, r.middleShare);
        eulerRate(body, r.exactOmega, rate);
        trackZero(exactZeros, summary.exactFlips, elapsed, start.moments[m] * r.exactOmega[m],
                  start.moments[m] * rate[m]);
        const int before = summary.exactFlips.flips;
        countFlip(summary.exactFlips, r.exactMiddleShare);
        if (before == 0 && summary.exactFlips.flips == 1) {
            firstExactFrom = exactZeros.from;
            firstExactTo = exactZeros.to;
        }
        const double x = summary.span > 0 ? elapsed / summary.span : 0.0;
        addToTrend(energy, x, r.energyDrift);
        addToTrend(momentum, x, r.momentumDrift);
    }
    if (summary.exactFlips.flips > 0) {
        summary.exactFlips.firstFlip = exactZero(exact, m, firstExactFrom, firstExactTo);
    }
    summary.energy = trendOf(energy, summary.span);
    summary.momentum = trendOf(momentum, summary.span);
    return summary;
}
