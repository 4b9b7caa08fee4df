// The judge's command line: the body as the other tools take it, and one
// run or several runs of one start.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "spin_options.h"

struct JudgeOptions {
    SpinOptions body;                // --sides or --moments; its omega and step unused
    std::vector<std::string> files;  // the run, or the runs of --runs
    bool several = false;            // --runs
    std::string rowsFile;            // --rows: where each row judged goes
};

// Reads argv into options. On Refused, `text` is the one line that says why;
// on Help, the usage.
CommandLine readJudgeOptions(int argc, const char* const* argv, JudgeOptions& options,
                             std::string& text);
