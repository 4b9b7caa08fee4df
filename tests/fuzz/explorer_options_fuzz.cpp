// The explorer's command line, any arguments at all, from the explorer's
// defaults each time: it is read, shows the usage, or is refused with one
// line, and nothing else happens. What it accepts starts as the window
// starts it, with no window: the motion reset and a few steps taken, the
// readouts and the samples written.
#include <cstdlib>

#include "arguments.h"
#include "desktop_shell.h"
#include "explorer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Explorer e;
    explorerDefaults(e);
    Arguments arguments("spinning-box-explorer", data, size);
    std::string text;
    const CommandLine outcome =
        readExplorerCommandLine(e, arguments.count(), arguments.values(), text);
    if (outcome == CommandLine::Refused) requireOneLine(text);
    if (outcome != CommandLine::Run) return 0;
    requireWithinLimits(e.motion.start);
    if (!(e.run.speed >= kMinSpeed && e.run.speed <= kMaxSpeed)) std::abort();
    restartMotion(e);
    for (int i = 0; i < 20; ++i) stepMotion(e.motion);
    if (readoutText(e).empty() || samplesCsv(e.motion).empty()) std::abort();
    return 0;
}
