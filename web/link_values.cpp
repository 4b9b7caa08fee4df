// The link's values, each read by the command line's readers within the
// limits the explorer keeps to.
#include "link_values.h"

#include <cmath>

#include "explorer.h"
#include "option_values.h"

std::string readLinkValue(const Motion& m, const std::string& name, const std::string& text,
                          double& value) {
    double nearest = 0.0;
    double farthest = 0.0;
    distanceLimits(m, nearest, farthest);
    value = 0.0;
    std::string fault;
    if (name == "yaw") {
        fault = readNumberWithin(text, -1e6, 1e6, value);
    } else if (name == "pitch") {
        fault = readNumberWithin(text, -89.0, 89.0, value);
    } else if (name == "distance") {
        fault = readNumberWithin(text, nearest, farthest, value);
    } else if (name == "preset") {
        fault = readNumberWithin(text, 1.0, presetCount(), value);
        if (fault.empty() && value != std::floor(value)) fault = "'" + text + "' is not a preset";
    } else if (name == "lesson") {
        fault = readNumberWithin(text, 1.0, lessonCount(), value);
        if (fault.empty() && value != std::floor(value)) fault = "'" + text + "' is not a lesson";
    } else if (name == "steps") {
        long count = 0;
        fault = readCount(text, 0, count);
        value = static_cast<double>(count);
    } else {  // run, ghost
        fault = text == "0" || text == "1" ? "" : "'" + text + "' is not 0 or 1";
        value = text == "1" ? 1.0 : 0.0;
    }
    return fault;
}
