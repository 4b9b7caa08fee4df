// The judge's command line, any arguments at all: read or refused with one
// line; the body it takes is within the tools' limits, and so are the files
// it names (at least one, two or more for --runs).
#include <cstdlib>
#include <string>

#include "arguments.h"
#include "judge_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arguments arguments("spinning-box-judge", data, size);
    JudgeOptions options;
    std::string text;
    const CommandLine outcome =
        readJudgeOptions(arguments.count(), arguments.values(), options, text);
    if (outcome == CommandLine::Refused) requireOneLine(text);
    if (outcome != CommandLine::Run) return 0;
    for (int i = 0; i < 3; ++i) {
        if (!(options.body.sides[i] >= kMinSide && options.body.sides[i] <= kMaxSide)) {
            std::abort();
        }
    }
    if (options.files.empty() || (options.several && options.files.size() < 2)) std::abort();
    return 0;
}
