// spinning-box-judge: lays the exact motion of the free body beside a run
// of any integrator, read as CSV, and tells how far the run strays: each row
// judged, and a summary. Every file is read and checked before anything is
// written, so a refused run leaves standard output empty.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "csv_run.h"
#include "judge.h"
#include "judge_options.h"
#include "judge_output.h"
#include "option_values.h"

namespace {

// Every refusal ends the program with exit status 2, the status the usage text promises for a run
// that cannot be read, and is written to standard error under the tool's name.
int refuse(const std::string& what) {
    std::fprintf(stderr, "spinning-box-judge: %s\n", what.c_str());
    return 2;
}

// Places a fault as file:line:column: reason; the file name goes through oneLine, so a name
// holding a newline or control byte still gives a message of one line.
std::string placed(const std::string& file, const CsvFault& fault) {
    return oneLine(file) + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) +
           ": " + fault.reason;
}

// Reads and checks one run; "" or the refusal.
std::string readRun(const std::string& file, CsvRun& run) {
    std::string text;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        return oneLine(file) + ": cannot be read (" + std::strerror(errno) + ")";
    }
    // Reads the file in blocks of 64 KiB until fread returns 0, which comes at the end and also on
    // an error; ferror after the loop tells the two apart.
    char block[1 << 16];
    for (size_t got; (got = std::fread(block, 1, sizeof block, in)) > 0;) {
        text.append(block, got);
    }
    // The error state must be read before fclose, since the stream may not be used once it is
    // closed.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        return oneLine(file) + ": cannot be read";
    }
    CsvFault fault;
    if (!readCsvRun(text, run, fault)) {
        return placed(file, fault);
    }
    // Two checks in turn: readCsvRun refuses what is wrong in form, then findRunFault looks at the
    // values, and placeFault turns its row and column back into a line and column of the file.
    const RunFault found = findRunFault(viewOf(run));
    return found.reason.empty() ? "" : placed(file, placeFault(run, found));
}

// Several runs of one start: each judged up to the span all of them reach.
std::string judgeSeveral(const JudgeOptions& options, const ExactMotion& exact,
                         const std::vector<CsvRun>& runs) {
    // common becomes the shortest span, last t minus first t, over all runs; every run is then
    // judged up to it, so all of them are measured over the same time.
    double common = 0.0;
    bool attitude = true;
    for (size_t i = 0; i < runs.size(); ++i) {
        const RunView view = viewOf(runs[i]);
        const std::string& file = options.files[i];
        // A run's step is taken from its first two rows, so a run with fewer than two rows has no
        // step for the order.
        if (view.rows < 2) {
            return placed(file, {2, 1, "a run for the order needs two rows or more"});
        }
        // Every run is compared with the first, whose omega gave the exact motion in main, so all
        // runs must share its start; the fault points at the omega1 column.
        const std::string mismatch = startMismatch(viewOf(runs[0]), view);
        if (!mismatch.empty()) {
            return placed(file, {2, runs[i].column[1] + 1, mismatch});
        }
        const double span = view.t[view.rows - 1] - view.t[0];
        common = i == 0 ? span : std::min(common, span);
        // The attitude is shown for the runs only when each of them has one.
        attitude = attitude && view.q != nullptr;
        // Each run's first step is compared with those of all earlier runs, because two equal
        // steps would make log(h1 / h2) zero; the test is exact, so steps that differ only by
        // rounding pass it.
        for (size_t j = 0; j < i; ++j) {
            if (runs[j].t[1] - runs[j].t[0] == view.t[1] - view.t[0]) {
                return placed(file, {3, runs[i].column[0] + 1,
                                     "the same step as " + oneLine(options.files[j]) +
                                         "; the order needs different steps"});
            }
        }
    }
    std::vector<RunOfStep> steps;
    for (const CsvRun& run : runs) {
        const JudgeSummary s = judgeRun(exact, viewOf(run), {common});
        // judgeRun was given the one bound common, and the first of its worst errors is taken as
        // the errors up to that bound.
        steps.push_back({run.t[1] - run.t[0], s.worst.front()});
    }
    printOrders(options.files, steps, attitude, localOrders(steps));
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    JudgeOptions options;
    std::string text;
    // On Help, text holds the usage, which goes to standard output with status 0; on Refused, it
    // holds the reason.
    switch (readJudgeOptions(argc, argv, options, text)) {
        case CommandLine::Refused:
            return refuse(text + " (see --help)");
        case CommandLine::Help:
            std::fputs(text.c_str(), stdout);
            return 0;
        case CommandLine::Run:
            break;
    }
    // Every file is read and checked before any judging, so a refused run stops the program before
    // anything reaches standard output.
    std::vector<CsvRun> runs(options.files.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string refusal = readRun(options.files[i], runs[i]);
        if (!refusal.empty()) {
            return refuse(refusal);
        }
    }
    // The body comes from the options and the start's omega from the first run's first row, the
    // row's three values at the front of omega.
    SpinOptions start = options.body;
    std::copy(runs[0].omega.begin(), runs[0].omega.begin() + 3, start.omega);
    const ExactMotion exact = exactMotionOf(start);

    if (options.several) {
        const std::string refusal = judgeSeveral(options, exact, runs);
        if (!refusal.empty()) {
            return refuse(refusal);
        }
    } else {
        const RunView view = viewOf(runs[0]);
        const bool attitude = view.q != nullptr;
        // The rows file is opened and its header written before judging, so that the sink can
        // write each row as judgeRun judges it.
        std::FILE* rows = nullptr;
        if (!options.rowsFile.empty()) {
            rows = std::fopen(options.rowsFile.c_str(), "w");
            if (rows == nullptr) {
                return refuse("--rows: cannot write " + quote(options.rowsFile) + " (" +
                              std::strerror(errno) + ")");
            }
            writeRowsHeader(rows, attitude);
        }
        RowSink sink;
        if (rows != nullptr) {
            // The sink holds rows, view and attitude by reference; all three outlive the judgeRun
            // call that uses it.
            sink = [&](size_t row, const RowJudgement& r) {
                writeRow(rows, view.t[row], r, attitude);
            };
        }
        // The bounds are 1, 10 and 100 time units after the start; the summary shows those that
        // fall within the run, and the end.
        const JudgeSummary summary = judgeRun(exact, view, {1.0, 10.0, 100.0}, sink);
        // Buffered writes can fail only when flushed, so the result of fclose is checked; a write
        // failure gives status 1, not the 2 of a refusal.
        if (rows != nullptr && std::fclose(rows) != 0) {
            std::fprintf(stderr, "spinning-box-judge: could not write '%s'\n",
                         options.rowsFile.c_str());
            return 1;
        }
        printSummary(options.files[0], view.t[0], attitude, summary);
    }
    // A failed write to standard output, such as a full disk, shows only when flushed, so it is
    // caught here and ends with status 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "spinning-box-judge: could not write the output\n");
        return 1;
    }
    return 0;
}
