// Any bytes as a run's CSV file: refused with a line, a column and a reason
// on one line, or judged against the exact motion of a 1 x 2 x 3 box from
// its first row, every figure of the summary a number.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "arguments.h"
#include "csv_run.h"
#include "judge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CsvRun run;
    CsvFault fault;
    if (!readCsvRun(text, run, fault)) {
        if (fault.line < 0 || fault.column < 0) std::abort();
        requireOneLine(fault.reason);
        return 0;
    }
    const RunView view = viewOf(run);
    const RunFault found = findRunFault(view);
    if (!found.reason.empty()) {
        const CsvFault placed = placeFault(run, found);
        if (placed.line < 1 || placed.column < 1) std::abort();
        requireOneLine(placed.reason);
        return 0;
    }
    SpinOptions start;
    start.sides[0] = 1;
    start.sides[1] = 2;
    start.sides[2] = 3;
    std::copy(run.omega.begin(), run.omega.begin() + 3, start.omega);
    const JudgeSummary summary = judgeRun(exactMotionOf(start), view);
    for (const WorstErrors& w : summary.worst) {
        if (std::isnan(w.omega) || std::isnan(w.energy) || std::isnan(w.momentum)) std::abort();
    }
    return 0;
}
