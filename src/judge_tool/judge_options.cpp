// The judge's options and its usage.
#include "judge_options.h"

#include <CLI/CLI.hpp>

#include "option_values.h"

namespace {

// Shown under the options by --help; it describes the columns a run must have, what the summary
// reports and how a refused run is answered.
const char* const kFooter =
    "The form --name=value works too; each option may be given once.\n"
    "\n"
    "The run: CSV, a header of names and then one row a line, with the columns\n"
    "  t                       the time, increasing from row to row;\n"
    "  omega1, omega2, omega3  the angular velocity in body axes;\n"
    "and, if the run has an attitude, the unit quaternion from body to scene as\n"
    "  attitude_w, attitude_x, attitude_y, attitude_z   (or qw, qx, qy, qz),\n"
    "in any order; other columns are ignored, so the trace tool's output is a\n"
    "run. The first row is the start: its omega fixes the exact motion and its\n"
    "attitude the scene's frame (the identity when there is none).\n"
    "\n"
    "The summary, on standard output:\n"
    "  the worst errors up to 1, 10 and 100 time units after the start (those\n"
    "    within the run) and up to its end: |omega - exact|, the attitude's\n"
    "    angle from the exact one in degrees, and the relative drifts of 2E and\n"
    "    |L|^2 from the first row;\n"
    "  the flips of the middle axis (its share of L from past +1/2 to past\n"
    "    -1/2, or back), counted in the run and exactly, and the first one's\n"
    "    time: the last zero of L_m before it, on the cubic through the rows\n"
    "    around it with the slopes Euler's equations give;\n"
    "  for 2E and |L|^2, bounded or grows: grows when the drift's largest size\n"
    "    over the last quarter of the run is more than twice that over the\n"
    "    first (and above 1e-12), with the least-squares slope per time unit.\n"
    "With --runs, the worst errors of each run up to the time all of them reach,\n"
    "and the measured order between neighbouring steps,\n"
    "log(e1 / e2) / log(h1 / h2), each run's step h its first time step.\n"
    "\n"
    "--rows FILE writes each row judged as CSV: t, exact_omega1..3, error,\n"
    "exact_attitude_w..z, attitude_error_degrees (with an attitude),\n"
    "energy_drift, momentum_drift, middle_share and exact_middle_share (L_m / |L|).\n"
    "\n"
    "A run the judge cannot read is refused with its file, line and column and\n"
    "the reason, with exit status 2 and nothing on standard output.\n";

}  // namespace

CommandLine readJudgeOptions(int argc, const char* const* argv, JudgeOptions& options,
                             std::string& text) {
    // The app is built anew on each call, and what it reads is written into options and into the
    // local run.
    CLI::App app(
        "Judges a run of any integrator of the free rigid body against the exact\n"
        "motion from the run's own first row: the errors row by row and a summary.\n",
        "spinning-box-judge");
    app.set_help_flag("--help", "show this text");
    app.get_formatter()->column_width(20);
    // Adds the body's options, their values written into options.body.
    addBodyOptions(app, options.body);
    std::string run;
    // The positional RUN goes into a local string and not into options.files, which belongs to
    // --runs; after the checks below, files holds whichever was given.
    app.add_option("RUN", run, "the run, a CSV file")->type_name("FILE");
    // --runs takes from 1 to 1 << 20 values; a single file is let through here so that the check
    // further down can refuse it with its own message.
    app.add_option("--runs", options.files,
                   "several runs of one start at different steps, for the\n"
                   "measured order (two or more files)")
        ->type_name("FILE...")
        ->expected(1, 1 << 20);
    app.add_option("--rows", options.rowsFile, "write each row judged to FILE as CSV")
        ->type_name("FILE");
    app.footer(kFooter);

    const CommandLine outcome = readCommandLine(app, argc, argv, text);
    if (outcome == CommandLine::Help) {
        // On Help the text is the app's whole usage, footer included, replacing whatever
        // readCommandLine left in it.
        text = app.help();
        return outcome;
    }
    if (outcome != CommandLine::Run) {
        return outcome;
    }
    // several means that --runs named at least one file.
    options.several = !options.files.empty();
    // Each check below runs only while text is empty, so the first fault found, starting with
    // checkOneBody's, is the one reported.
    text = checkOneBody(options.body);
    // The judge has no body of its own, so one of --sides or --moments must be given, as it was
    // for the run.
    if (text.empty() && options.body.sidesText.empty() && !options.body.momentsGiven) {
        text = "no body given: give --sides or --moments, as the run had it";
    }
    // Checked in turn: a run given both ways, no run at all, --runs with one file (for example
    // "--runs a.csv"), and --rows with --runs.
    if (text.empty() && options.several && !run.empty()) {
        text = "give one run or --runs, not both (" + quote(run) + ")";
    } else if (text.empty() && !options.several && run.empty()) {
        text = "no run given: name a CSV file, or several with --runs";
    } else if (text.empty() && options.files.size() == 1) {
        text = "--runs: needs two runs or more, not one (" + quote(options.files[0]) + ")";
    } else if (text.empty() && options.several && !options.rowsFile.empty()) {
        text = "--rows: goes with one run, not with --runs";
    }
    // With one run, files holds just that run, so main can always find the first run at
    // options.files[0].
    if (!options.several) {
        options.files = {run};
    }
    return text.empty() ? CommandLine::Run : CommandLine::Refused;
}
