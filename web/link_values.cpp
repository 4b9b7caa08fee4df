// The link's values and its start, each read by the command line's readers
// within the limits the explorer keeps to.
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
        if (fault.empty() && value != std::floor(value)) fault = quote(text) + " is not a preset";
    } else if (name == "steps") {
        long count = 0;
        fault = readCount(text, 0, count);
        value = static_cast<double>(count);
    } else {  // run, ghost
        fault = text == "0" || text == "1" ? "" : quote(text) + " is not 0 or 1";
        value = text == "1" ? 1.0 : 0.0;
    }
    return fault;
}

std::string readLinkStart(const SpinOptions& current, const Integrator* integrator,
                          const std::string texts[4], SpinOptions& start) {
    start = current;
    start.sidesText.clear();
    start.momentsText.clear();
    if (!texts[0].empty()) start.momentsGiven = false;
    if (texts[3].empty()) start.stepGiven = false;  // chosen, unless one is typed
    int count = 0;
    const StartField* fields = startFields(&count);
    for (int i = 0; i < count; ++i) {
        if (texts[i].empty()) continue;
        const std::string fault = fields[i].read(texts[i], start);
        if (!fault.empty()) return std::string(fields[i].name) + ": " + fault;
    }
    return prepareExplorerStart(start, integrator);
}

std::string forAPerson(const std::string& line, const SpinOptions& start) {
    if (start.stepGiven && line.rfind("--step: '", 0) == 0 &&
        line.find("is too large for this box and spin") != std::string::npos) {
        SpinOptions chosen = start;
        chosen.stepGiven = false;
        chooseStepIfNotGiven(chosen);
        return "Step: " + start.stepText + " is too large for this box and spin: try a step of " +
               chosen.stepText + " or less, or leave the step empty to have one chosen";
    }
    static const char* const names[][2] = {{"--sides", "Sides"}, {"--moments", "Moments"},
                                           {"--omega", "ω"},     {"--step", "Step"},
                                           {"--speed", "Speed"}, {"--integrator", "Integrator"}};
    for (const auto& name : names) {
        const std::string option = std::string(name[0]) + ":";
        if (line.rfind(option, 0) == 0) return name[1] + line.substr(option.size() - 1);
    }
    return line;
}
