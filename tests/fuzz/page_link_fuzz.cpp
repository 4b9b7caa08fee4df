// The page's address, any names and values: the input cut at each NUL into
// name, value, name, value... as the page hands them over once the browser
// has decoded the address, each read as the page reads it (of a name given
// twice, the first). Every value is read or refused with one line, a value
// read is within its limits, and a start read runs for a few steps.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "arguments.h"
#include "explorer.h"
#include "link_values.h"

namespace {

// The link's value `name`, read as the page reads it, within its limits.
void readOne(const Motion& m, const std::string& name, const std::string& text) {
    double nearest = 0.0;
    double farthest = 0.0;
    distanceLimits(m, nearest, farthest);
    double value = NAN;
    const std::string fault = readLinkValue(m, name, text, value);
    if (!std::isfinite(value)) std::abort();
    if (!fault.empty()) {
        requireOneLine(fault);
        return;
    }
    const bool within =
        name == "yaw"        ? std::fabs(value) <= 1e6
        : name == "pitch"    ? std::fabs(value) <= 89.0
        : name == "distance" ? value >= nearest && value <= farthest
        : name == "preset"   ? value >= 1 && value <= presetCount() && value == std::floor(value)
        : name == "lesson"   ? value >= 1 && value <= lessonCount() && value == std::floor(value)
        : name == "steps"    ? value >= 0 && value <= kMaxCount && value == std::floor(value)
                             : value == 0.0 || value == 1.0;
    if (!within) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arguments pairs("", data, size);
    char** texts = pairs.values();
    static Explorer e;
    explorerDefaults(e);
    std::map<std::string, std::string> link;
    for (int i = 1; i + 1 < pairs.count(); i += 2) link.emplace(texts[i], texts[i + 1]);
    std::string start[4];
    const char* const startNames[] = {"sides", "moments", "omega", "step"};
    bool startGiven = false;
    for (int i = 0; i < 4; ++i) {
        const auto given = link.find(startNames[i]);
        if (given == link.end()) continue;
        start[i] = given->second;
        startGiven = true;
        link.erase(given);
    }
    for (const auto& [name, text] : link) {
        std::string fault;
        if (name == "speed") {
            fault = readSpeed(text, e.run.speed);
        } else if (name == "integrator") {
            const Integrator* chosen = nullptr;
            fault = readIntegrator(text, chosen);
            if (fault.empty()) e.motion.integrator = chosen;
        } else {
            readOne(e.motion, name, text);
        }
        if (!fault.empty()) requireOneLine(fault);
    }
    if (!startGiven) return 0;
    SpinOptions read;
    const std::vector<PageRefusal> refused =
        readLinkStart(e.motion.start, e.motion.integrator, start, read);
    if (!refused.empty()) {
        for (const PageRefusal& refusal : refused) requireOneLine(forAPerson(refusal));
        return 0;
    }
    requireWithinLimits(read);
    chooseStart(e, read, "your box");
    for (int i = 0; i < 20; ++i) stepMotion(e.motion);
    return 0;
}
