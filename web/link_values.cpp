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
    } else if (name == "lesson") {
        fault = readNumberWithin(text, 1.0, lessonCount(), value);
        if (fault.empty() && value != std::floor(value)) fault = quote(text) + " is not a lesson";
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

std::vector<PageRefusal> readLinkStart(const SpinOptions& current, const Integrator* integrator,
                                       const std::string texts[4], SpinOptions& start,
                                       ExactMotion* exact) {
    static const char* const kFields[] = {"Sides", "Moments", "ω", "Step"};
    start = current;
    start.sidesText.clear();
    start.momentsText.clear();
    if (!texts[0].empty()) start.momentsGiven = false;
    if (texts[3].empty()) start.stepGiven = false;  // chosen, unless one is typed
    int count = 0;
    const StartField* fields = startFields(&count);
    // Every field is read, so that each one wrong is named at once.
    std::vector<PageRefusal> refused;
    for (int i = 0; i < count && i < 4; ++i) {
        if (texts[i].empty()) continue;
        const std::string fault = fields[i].read(texts[i], start);
        if (!fault.empty()) refused.push_back({kFields[i], fault, ""});
    }
    if (!refused.empty()) return refused;
    if (!checkOneBody(start).empty()) {
        return {{"Moments",
                 quote(start.momentsText) + " cannot go with the sides " + quote(start.sidesText) +
                     ": give the sides or the moments, not both",
                 ""}};
    }
    const std::string fault = prepareExplorerStart(start, integrator, exact);
    if (fault.empty()) return {};
    // Past the body's check only the step is refused (for this body, spin
    // and method): too large when the step the explorer would choose runs,
    // which is offered; otherwise in the page's words, without the
    // option's name the command line puts first.
    SpinOptions chosen = start;
    chosen.stepGiven = false;
    const bool offer = start.stepGiven && prepareExplorerStart(chosen, integrator).empty();
    if (offer) {
        return {{"Step", quote(start.stepText) + " is too large for this box and spin",
                 chosen.stepText}};
    }
    const std::string prefix = "--step: ";
    return {{"Step", fault.rfind(prefix, 0) == 0 ? fault.substr(prefix.size()) : fault, ""}};
}

std::string forAPerson(const PageRefusal& refusal) {
    std::string words = refusal.field + ": " + refusal.reason;
    if (!refusal.offered.empty()) {
        words += ": try a step of " + refusal.offered +
                 " or less, or leave the step empty to have one chosen";
    }
    return words;
}
