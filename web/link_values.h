// The values of the page's address (its link): the camera, the preset, the
// steps taken and two switches; and the start, read as the form reads it.
#pragma once

#include <string>

#include "motion.h"

// Reads the link's value `name` from `text` as strictly as the command line
// reads its options, the distance within m's limits: "" and the value, or what is wrong with it.
// The names: yaw, pitch, distance, preset, steps; any other is a switch, run or ghost, 0 or 1.
std::string readLinkValue(const Motion& m, const std::string& name, const std::string& text,
                          double& value);

// Reads a start from the texts of the page's form or link: sides, moments,
// omega and step, each "" to keep what `current` has (sides or moments, one
// of them), but for the step, which is then chosen for the body and spin.
// Returns "" with `start` ready to run with `integrator`, or the line that
// refuses the texts, named as the command line names them, with `start` as
// far as it was read.
std::string readLinkStart(const SpinOptions& current, const Integrator* integrator,
                          const std::string texts[4], SpinOptions& start);

// A refusal of the command line's words in a person's: the field's name for
// the option's, and for a step too large for the body and spin (`start`), a
// step that would do.
std::string forAPerson(const std::string& line, const SpinOptions& start);
