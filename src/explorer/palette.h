// The explorer's colours, in one place: the box's faces, the arrows and the
// outline, the curves of Poinsot's picture and construction, the flip
// strip. The page's plots take theirs from here too, so that ω1 is drawn in
// the red of the box's +x face on the desktop and on the page.
#pragma once

#include <string>

struct Colour {
    unsigned char r, g, b;
};

// The box's faces, in the order of its face table: -z, +x, +z, -x, -y, +y.
// The faces at the + ends of the body's axes strong red, green and blue,
// those at the - ends the same hues pale.
constexpr Colour kFaceColours[6] = {
    {170, 190, 245}, {200, 40, 40}, {40, 70, 200}, {240, 170, 170}, {170, 230, 170}, {40, 160, 40},
};
// Body axes 1, 2, 3 (x, y, z): the colours of their strong faces.
constexpr Colour kAxisColours[3] = {kFaceColours[1], kFaceColours[5], kFaceColours[2]};

constexpr Colour kMomentumColour{115, 26, 153};  // L, purple
constexpr Colour kOmegaColour{230, 115, 0};      // omega, orange
constexpr Colour kOutlineColour{0, 51, 204};     // the exact attitude's outline, blue
constexpr Colour kTrailColour{140, 140, 140};    // the middle axis's tip, grey
// Poinsot's picture in the corner.
constexpr Colour kSphereColour{179, 179, 179};
constexpr Colour kOtherPolhodesColour{196, 210, 232};
constexpr Colour kSeparatrixColour{191, 26, 26};
constexpr Colour kPolhodeColour{0, 77, 230};
constexpr Colour kMarkColour{0, 0, 0};
constexpr Colour kLabelColour{40, 40, 40};
// Poinsot's construction and a symmetric top's cones.
constexpr Colour kEllipsoidColour{150, 95, 30};
constexpr Colour kPlaneColour{170, 170, 170};
constexpr Colour kHerpolhodeColour{200, 0, 150};
constexpr Colour kBodyConeColour{120, 160, 240};
constexpr Colour kSpaceConeColour{225, 130, 205};
// The flip strip: its frame, its ±1/√2 lines, its zero, the middle axis's
// share of L and the ticks of the flips counted.
constexpr Colour kStripFrameColour{200, 200, 200};
constexpr Colour kStripLineColour{150, 150, 150};
constexpr Colour kStripZeroColour{90, 90, 90};
constexpr Colour kMiddleShareColour{127, 140, 141};
constexpr Colour kFlipTickColour{46, 139, 87};

// The current GL colour.
void useColour(const Colour& c);
// "r,g,b", as CSS's rgb() takes it.
std::string cssTriple(const Colour& c);
