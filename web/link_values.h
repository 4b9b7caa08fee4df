// The values of the page's address (its link): the camera, the preset, the
// steps taken and two switches; and the start, read as the form reads it.
#pragma once

#include <string>
#include <vector>

#include "motion.h"

// Reads the link's value `name` from `text` as strictly as the command line
// reads its options, the distance within m's limits: "" and the value, or what is wrong with it.
// The names: yaw, pitch, distance, preset, steps; any other is a switch, run or ghost, 0 or 1.
std::string readLinkValue(const Motion& m, const std::string& name, const std::string& text,
                          double& value);

// A refusal as the page takes it: the field refused as the form names it
// ("" when nothing is refused), why, and a value that would do ("" if none
// is offered).
struct PageRefusal {
    std::string field;
    std::string reason;
    std::string offered;
};

// Reads a start from the texts of the page's form or link: sides, moments,
// omega and step, each "" to keep what `current` has (sides or moments, one
// of them), but for the step, which is then chosen for the body and spin.
// Returns no refusal with `start` ready to run with `integrator`, or the
// refusals (each field wrong, or else the one check that failed), with
// `start` as far as it was read. A step too large for the
// body and spin is offered the step the explorer would choose, if that one
// runs. The start's exact motion in `exact` when asked for.
std::vector<PageRefusal> readLinkStart(const SpinOptions& current, const Integrator* integrator,
                                       const std::string texts[4], SpinOptions& start,
                                       ExactMotion* exact = nullptr);

// The refusal in a person's words, on one line: "field: reason", and the
// step offered.
std::string forAPerson(const PageRefusal& refusal);
