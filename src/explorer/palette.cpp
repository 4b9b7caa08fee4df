// The palette's colours handed to GL and to the page.
#include "palette.h"

#include <GL/gl.h>

void useColour(const Colour& c) { glColor3ub(c.r, c.g, c.b); }

std::string cssTriple(const Colour& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
