// The trace tool's command line, any arguments at all: it is read, run or
// refused with one line that names an option, and nothing else happens.
#include <cstdlib>
#include <string>

#include "arguments.h"
#include "trace_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arguments arguments("spinning-box-trace", data, size);
    TraceOptions options;
    std::string text;
    const CommandLine outcome =
        readTraceOptions(arguments.count(), arguments.values(), options, text);
    if (outcome == CommandLine::Refused && (text.empty() || text.find('\n') != std::string::npos)) {
        std::abort();  // a refusal is one line
    }
    if (outcome == CommandLine::Run && (options.steps < 0 || options.every < 1)) std::abort();
    return 0;
}
