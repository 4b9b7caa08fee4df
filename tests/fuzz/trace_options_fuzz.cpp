// The trace tool's command line, any arguments at all: it is read, run or
// refused with one line, and nothing else happens. What it runs starts as
// the tool starts it: the exact motion worked out, the stepper prepared and
// a few steps taken.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "arguments.h"
#include "body.h"
#include "trace_options.h"
#include "trace_output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arguments arguments("spinning-box-trace", data, size);
    TraceOptions options;
    std::string text;
    const CommandLine outcome =
        readTraceOptions(arguments.count(), arguments.values(), options, text);
    if (outcome == CommandLine::Refused) requireOneLine(text);
    if (outcome != CommandLine::Run) return 0;
    requireWithinLimits(options.spin);
    if (options.steps < 0 || options.steps > kMaxCount || options.every < 1 ||
        options.every > kMaxCount || options.integrator == nullptr) {
        std::abort();
    }
    const TraceReference reference = referenceFrom(exactMotionOf(options.spin));
    if (!std::isfinite(reference.start.twiceEnergy) ||
        !std::isfinite(reference.start.momentumSquared)) {
        std::abort();
    }
    if (options.describe) return 0;
    const Prepared prepared = options.integrator->prepare(
        boxBody(options.spin.sides), options.spin.step, startState(options.spin.omega));
    if (prepared.stepper == nullptr) std::abort();  // the check found it willing
    RigidState state = startState(options.spin.omega);
    for (long step = 0; step < std::min(options.steps, 20L); ++step) prepared.stepper->step(state);
    return 0;
}
