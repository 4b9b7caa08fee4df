// The explorer's command line: the trace tool's box and spin options, read
// by the same code, and the speed.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "command_line.h"
#include "desktop_shell.h"
#include "option_values.h"

// Reads the explorer's command line with CLI11 into e.motion.start, e.run.speed and
// e.motion.integrator, over the defaults already there, and checks the start before anything is
// shown. readExplorerCommandLine builds the parser from the shared spin options and two value
// options and hands the parse to readCommandLine. On a run it passes the start through
// prepareExplorerStart, keeping the exact motion only when the start passes. readExplorerOptions
// prints the help or the refusal and turns the outcome into an exit status.
CommandLine readExplorerCommandLine(Explorer& e, int argc, const char* const* argv,
                                    std::string& text) {
    Motion& m = e.motion;
    CLI::App app(
        "Shows the true motion of any box: its integrated attitude, the exact one\n"
        "as an outline, the angular momentum, omega, and Poinsot's picture.\n",
        "spinning-box-explorer");
    app.set_help_flag("--help", "show this text");
    app.get_formatter()->column_width(20);
    // The spin options write straight into m.start, so any option not given keeps the preset's
    // value.
    addSpinOptions(app, m.start);
    addValueOption(app, "--speed", "S",
                   "time units a second (default 1), from 1/1024 to 1024; + and - double\n"
                   "and halve it",
                   [&e](const std::string& value) { return readSpeed(value, e.run.speed); });
    addValueOption(app, "--integrator", "NAME",
                   "the stepper of the box (default rk4, the window program's step);\n"
                   "i chooses the next; the names are listed below",
                   [&m](const std::string& value) { return readIntegrator(value, m.integrator); });
    app.footer(std::string("The form --name=value works too; each option may be given once.\n\n") +
               "What you see:\n" + whatYouSee() + "\n" + keysHelp(true) + "\n" + stepBoundHelp() +
               "The explorer keeps these bounds over 100 time units of steps.\n\nIntegrators:\n" +
               integratorList());
    CommandLine outcome = readCommandLine(app, argc, argv, text);
    if (outcome == CommandLine::Help) {
        // The usage replaces whatever readCommandLine left in text.
        text = app.help();
        return outcome;
    }
    if (outcome == CommandLine::Run) {
        ExactMotion exact{};
        // May fill in a step when none was given; an empty string means the start passed.
        text = prepareExplorerStart(m.start, m.integrator, &exact);
        if (text.empty()) {
            keepExactMotion(m, m.start, exact);
        }
    }
    // Any text left here refuses, whether readCommandLine or the start's check wrote it.
    if (!text.empty()) {
        return CommandLine::Refused;
    }
    int count = 0;
    const StartField* fields = startFields(&count);
    // Giving any one start field renames the box and drops the preset number, since the box may no
    // longer match the preset.
    for (int i = 0; i < count; ++i) {
        if (app.count(fields[i].name) > 0) {
            m.name = "the command line's box";
            m.preset = -1;
        }
    }
    return outcome;
}

int readExplorerOptions(Explorer& e, int argc, char** argv) {
    std::string text;
    switch (readExplorerCommandLine(e, argc, argv, text)) {
        case CommandLine::Help:
            std::fputs(text.c_str(), stdout);
            return 0;
        case CommandLine::Refused:
            std::fprintf(stderr, "spinning-box-explorer: %s (see --help)\n", text.c_str());
            return 2;
        case CommandLine::Run:
            break;
    }
    // Minus one tells main to open the window and run.
    return -1;
}
