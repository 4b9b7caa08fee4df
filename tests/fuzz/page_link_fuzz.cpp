// The page's address, any names and values: the input cut at each NUL into
// name, value, name, value... as the page hands them over once the browser
// has decoded the address. Every value is read or refused with one line, and a
// value read is within its limits.
#include <cmath>
#include <cstdlib>
#include <string>

#include "arguments.h"
#include "explorer.h"
#include "link_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arguments pairs("", data, size);
    char** texts = pairs.values();
    static Explorer e;
    explorerDefaults(e);
    double nearest = 0.0;
    double farthest = 0.0;
    distanceLimits(e.motion, nearest, farthest);
    for (int i = 1; i + 1 < pairs.count(); i += 2) {
        const std::string name = texts[i];
        double value = NAN;
        const std::string fault = readLinkValue(e.motion, name, texts[i + 1], value);
        if (!std::isfinite(value)) std::abort();
        if (!fault.empty()) {
            requireOneLine(fault);
            continue;
        }
        const bool within = name == "yaw"        ? std::fabs(value) <= 1e6
                            : name == "pitch"    ? std::fabs(value) <= 89.0
                            : name == "distance" ? value >= nearest && value <= farthest
                            : name == "preset"
                                ? value >= 1 && value <= presetCount() && value == std::floor(value)
                            : name == "steps" ? value >= 0 && value == std::floor(value)
                                              : value == 0.0 || value == 1.0;
        if (!within) std::abort();
    }
    return 0;
}
