// The judge's output.
#include "judge_output.h"

#include <charconv>
#include <cmath>

namespace {

// Appends a number and a separator.
char* put(char* at, double value, char separator) {
    // The shortest text that reads back as the same double is at most 24 characters, so 32 bytes
    // are always enough for to_chars here.
    at = std::to_chars(at, at + 32, value).ptr;
    *at++ = separator;
    return at;
}

// The header's widths match those printWorst uses, so the numbers stand under their names.
void printWorstHeader() {
    std::printf("  %-22s %-12s %-14s %-12s %s\n", "worst errors", "omega", "attitude, deg",
                "2E drift", "|L|^2 drift");
}

void printWorst(const char* label, double t, const WorstErrors& w, bool attitude) {
    // The label and the time are joined into one field so that %-22s pads them together, for
    // example "up to t = 10" for t of 10.
    char time[64];
    std::snprintf(time, sizeof time, "%s%.6g", label, t);
    // Without an attitude the attitude column shows "-" and keeps its width.
    char degrees[32] = "-";
    if (attitude) {
        std::snprintf(degrees, sizeof degrees, "%.3e", w.attitudeDegrees);
    }
    std::printf("  %-22s %-12.3e %-14s %-12.3e %.3e\n", time, w.omega, degrees, w.energy,
                w.momentum);
}

void printTrend(const char* name, const DriftTrend& trend) {
    std::printf("%s: %s, slope %+.3e per time unit\n", name, trend.grows ? "grows" : "bounded",
                trend.slope);
}

}  // namespace

// The exact attitude columns are always written, while attitude_error_degrees appears only with an
// attitude, in the order writeRow puts the numbers.
void writeRowsHeader(std::FILE* out, bool attitude) {
    std::fputs(
        "t,exact_omega1,exact_omega2,exact_omega3,error,exact_attitude_w,exact_attitude_x,"
        "exact_attitude_y,exact_attitude_z,",
        out);
    if (attitude) {
        std::fputs("attitude_error_degrees,", out);
    }
    std::fputs("energy_drift,momentum_drift,middle_share,exact_middle_share\n", out);
}

void writeRow(std::FILE* out, double t, const RowJudgement& r, bool attitude) {
    // The header names at most 14 columns; at up to 33 bytes each with its separator that is 462
    // of the 512 bytes here.
    char line[16 * 32];
    char* at = line;
    at = put(at, t, ',');
    for (const double w : r.exactOmega) {
        at = put(at, w, ',');
    }
    at = put(at, r.omegaError, ',');
    for (const double q : {r.exactQ.w, r.exactQ.x, r.exactQ.y, r.exactQ.z}) {
        at = put(at, q, ',');
    }
    if (attitude) {
        at = put(at, r.attitudeDegrees, ',');
    }
    at = put(at, r.energyDrift, ',');
    at = put(at, r.momentumDrift, ',');
    at = put(at, r.middleShare, ',');
    at = put(at, r.exactMiddleShare, '\n');
    // The whole row goes out in one fwrite; a failure shows when main closes the file.
    std::fwrite(line, 1, static_cast<size_t>(at - line), out);
}

// The summary's times count from the start, so each one is printed as t0 plus that time.
void printSummary(const std::string& file, double t0, bool attitude, const JudgeSummary& s) {
    std::printf("run: %s, %zu rows from t = %.9g to %.9g%s\n", file.c_str(), s.rows, t0,
                t0 + s.span, attitude ? "" : " (no attitude)");
    printWorstHeader();
    for (size_t i = 0; i < s.worst.size(); ++i) {
        // The last of the worst errors is labelled as up to the end of the run, the others by
        // their bound.
        printWorst(i + 1 == s.worst.size() ? "up to the end, t = " : "up to t = ",
                   t0 + s.worst[i].upTo, s.worst[i], attitude);
    }
    // The middle axis is numbered from 0 in the summary and shown from 1.
    std::printf("flips of axis %d: %d in the run, %d exactly", s.middle + 1, s.flips.flips,
                s.exactFlips.flips);
    if (s.flips.flips > 0) {
        std::printf("; the run's first at t = %.13g", t0 + s.flips.firstFlip);
    }
    if (s.exactFlips.flips > 0) {
        std::printf("; the exact first at t = %.13g", t0 + s.exactFlips.firstFlip);
    }
    if (s.flips.flips > 0 && s.exactFlips.flips > 0) {
        // The difference is shown only when both the run and the exact motion flip; a positive
        // value means the run's first flip comes later.
        std::printf(" (the run's off by %+.3e)", s.flips.firstFlip - s.exactFlips.firstFlip);
    }
    std::printf("\n");
    printTrend("2E", s.energy);
    printTrend("|L|^2", s.momentum);
}

void printOrders(const std::vector<std::string>& files, const std::vector<RunOfStep>& runs,
                 bool attitude, const std::vector<LocalOrder>& orders) {
    // All runs were judged up to the same common span, so the first run's bound serves for every
    // run.
    std::printf("runs of one start, worst errors up to %.6g time units after it:\n",
                runs.front().worst.upTo);
    std::printf("  %-12s %-12s %-14s %s\n", "step", "omega", "attitude, deg", "run");
    for (size_t i = 0; i < runs.size(); ++i) {
        char degrees[32] = "-";
        if (attitude) {
            std::snprintf(degrees, sizeof degrees, "%.3e", runs[i].worst.attitudeDegrees);
        }
        std::printf("  %-12.6g %-12.3e %-14s %s\n", runs[i].step, runs[i].worst.omega, degrees,
                    files[i].c_str());
    }
    std::printf("measured order between neighbouring steps:\n");
    // One line for each pair of neighbouring steps, with the attitude's order only when every run
    // has an attitude.
    for (const LocalOrder& o : orders) {
        std::printf("  %.6g to %.6g: omega %.2f", o.coarse, o.fine, o.omega);
        if (attitude) {
            std::printf(", attitude %.2f", o.attitude);
        }
        std::printf("\n");
    }
}
