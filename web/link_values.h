// The values of the page's address (its link) that are not a start: the
// camera, the preset, the steps taken and two switches.
#pragma once

#include <string>

#include "motion.h"

// Reads the link's value `name` from `text` as strictly as the command line
// reads its options, the distance within m's limits: "" and the value, or what is wrong with it.
// The names: yaw, pitch, distance, preset, steps; any other is a switch, run or ghost, 0 or 1.
std::string readLinkValue(const Motion& m, const std::string& name, const std::string& text,
                          double& value);
