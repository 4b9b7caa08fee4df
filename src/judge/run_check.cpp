// What the judge refuses in a run, whichever way it came in.
#include <cmath>
#include <cstdio>

#include "judge.h"
#include "option_values.h"

namespace {

// Indexed by omega's axis, 0 to 2, so a fault names the column as the short CSV header does.
const char* const kOmegaNames[3] = {"omega1", "omega2", "omega3"};
const char* const kAttitudeNames[4] = {"qw", "qx", "qy", "qz"};

// As the run had it, to the digits that tell it from its neighbours.
std::string number(double value, const char* format = "%.17g") {
    // Thirty-two bytes hold any double at 17 significant digits, with its sign and exponent, so
    // the default format is never cut short.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The checks of one row, in order: t finite, omega finite, t above the row before, then the
// attitude; the first that fails is returned, and an empty RunFault when none does.
RunFault rowFault(size_t row, const RunView& run) {
    if (!std::isfinite(run.t[row])) {
        return {row, "t", "not a finite number"};
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!std::isfinite(run.omega[3 * row + i])) {
            return {row, kOmegaNames[i], "not a finite number"};
        }
    }
    // Equal times are refused too: 0.5 after 0.5 fails the strict comparison. The row before has
    // already passed its own finiteness check.
    if (row > 0 && !(run.t[row] > run.t[row - 1])) {
        return {
            row, "t",
            "times do not increase: " + number(run.t[row]) + " after " + number(run.t[row - 1])};
    }
    if (run.q != nullptr) {
        const double* q = run.q + 4 * row;
        for (size_t i = 0; i < 4; ++i) {
            if (!std::isfinite(q[i])) {
                return {row, kAttitudeNames[i], "not a finite number"};
            }
        }
        const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        // Written as a negated comparison so that a norm that is not finite also lands here, as
        // when finite components near 1e200 square past the largest double.
        if (!(std::fabs(norm - 1.0) <= kUnitTolerance)) {
            // Any fault of the length is put on qw, the attitude's first column.
            return {row, kAttitudeNames[0],
                    "the attitude is not a unit quaternion: its length is " +
                        number(norm, "%.10g") + ", more than " + shortNumber(kUnitTolerance) +
                        " from 1"};
        }
    }
    return {};
}

}  // namespace

// Rows are checked from the first, so the earliest fault is the one reported.
RunFault findRunFault(const RunView& run) {
    if (run.rows == 0) {
        // Reported at row 0 in column t, which a reader of the file can place on the line after
        // the header.
        return {0, "t", "no rows: the first row is the start, and there is none"};
    }
    for (size_t row = 0; row < run.rows; ++row) {
        RunFault fault = rowFault(row, run);
        if (!fault.reason.empty()) {
            return fault;
        }
    }
    // The start is held to the limits the tools hold --omega to.
    for (int i = 0; i < 3; ++i) {
        // Only the first row's omega is held to kMaxRate, and only after every row has passed
        // rowFault.
        if (std::fabs(run.omega[i]) > kMaxRate) {
            return {0, kOmegaNames[i],
                    "the start's rate " + number(run.omega[i]) + " is beyond " +
                        shortNumber(kMaxRate) + " in size"};
        }
    }
    return {};
}

// Both runs need at least one row. The tolerance is relative to the first run's largest component
// of omega; when that omega is all zero, any gap at all is a mismatch.
std::string startMismatch(const RunView& first, const RunView& other) {
    double size = 0.0;
    double gap = 0.0;
    for (int i = 0; i < 3; ++i) {
        size = std::fmax(size, std::fabs(first.omega[i]));
        gap = std::fmax(gap, std::fabs(first.omega[i] - other.omega[i]));
    }
    if (gap > 1e-9 * size) {
        return "starts from another omega (" + number(other.omega[0]) + ", " +
               number(other.omega[1]) + ", " + number(other.omega[2]) + ") than the first run";
    }
    // The attitudes are compared only when both runs carry one; a run without an attitude matches
    // any.
    if (first.q != nullptr && other.q != nullptr &&
        angleBetween({first.q[0], first.q[1], first.q[2], first.q[3]},
                     {other.q[0], other.q[1], other.q[2], other.q[3]}) > 1e-9) {
        return "starts from another attitude than the first run";
    }
    return "";
}
