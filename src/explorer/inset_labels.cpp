// Text in strokes, and the inset's labels: each principal axis named by its
// number, as the readouts and --help name it, with its moment ("I1=13":
// axis 1, x), beside the axis's tip on the sphere, clear of each other.
// Written in seven-segment strokes rather than a font, so that the desktop
// and the page draw the same lines.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "palette.h"
#include "view.h"

namespace {

// Segments a to g of a seven-segment digit: a top, b and c right, d
// bottom, e and f left, g across the middle. Each as two ends in a cell one
// wide and two high.
constexpr double kSegments[7][4] = {{0, 2, 1, 2}, {1, 1, 1, 2}, {1, 0, 1, 1}, {0, 0, 1, 0},
                                    {0, 0, 0, 1}, {0, 1, 0, 2}, {0, 1, 1, 1}};

// Which segments each character lights, a in the lowest bit; 0 for those
// drawn otherwise or not at all.
unsigned segmentsOf(char c) {
    static const unsigned digits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (c >= '0' && c <= '9') {
        return digits[c - '0'];
    }
    switch (c) {
        case 'e':
            return 0x7B;
        case '-':
        case '+':
            return 0x40;
        default:
            return 0;
    }
}

// One character with its lower left corner at (x, y), `h` pixels high.
void drawCharacter(char c, double x, double y, double h) {
    const double w = 0.5 * h;
    const unsigned lit = segmentsOf(c);
    for (int s = 0; s < 7; ++s) {
        if ((lit >> s & 1U) != 0U) {
            glVertex2d(x + w * kSegments[s][0], y + w * kSegments[s][1]);
            glVertex2d(x + w * kSegments[s][2], y + w * kSegments[s][3]);
        }
    }
    const double middle = c == '+' ? x + 0.5 * w : x + 0.15 * h;
    if (c == 'I' || c == '+') {  // a stroke down the middle, the whole height or a half
        const double reach = c == 'I' ? 0.0 : 0.25 * h;
        glVertex2d(middle, y + reach);
        glVertex2d(middle, y + h - reach);
    }
    if (c == 'I') {  // and its serifs, top and bottom
        for (const double at : {0.0, h}) {
            glVertex2d(x, y + at);
            glVertex2d(x + 0.3 * h, y + at);
        }
    }
    if (c == '.') {
        glVertex2d(middle, y);
        glVertex2d(middle, y + 0.12 * h);
    }
    if (c == '=') {
        for (const double at : {0.3, 0.7}) {
            glVertex2d(x, y + at * h);
            glVertex2d(x + w, y + at * h);
        }
    }
}

// Whether two labels `line` apart or nearer, one above the other, would
// overlap across.
bool meet(const LabelPlace& a, const LabelPlace& b, double line) {
    return a.x < b.x + b.width && b.x < a.x + a.width && std::fabs(a.y - b.y) < 0.999 * line;
}

// Takes the labels in turn from the top down (`way` -1) or the bottom up
// (+1) and moves each that way, a line past every one taken before it that
// it would overlap. A label only moves away from those it has passed, so
// the rounds end.
void stackLabels(LabelPlace places[3], double line, double way) {
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3,
              [&](int a, int b) { return way * places[a].y < way * places[b].y; });
    for (int k = 1; k < 3; ++k) {
        LabelPlace& p = places[order[k]];
        for (bool moved = true; moved;) {
            moved = false;
            for (int j = 0; j < k; ++j) {
                const LabelPlace& q = places[order[j]];
                if (meet(p, q, line)) {
                    p.y = q.y + way * line;
                    moved = true;
                }
            }
        }
    }
}

}  // namespace

double strokeAdvance(char c, double h) { return (c == 'I' || c == '.' ? 0.5 : 0.8) * h; }

void drawStrokeText(const char* text, double x, double y, double h) {
    for (const char* c = text; *c != '\0'; ++c) {
        drawCharacter(*c, x, y, h);
        x += strokeAdvance(*c, h);
    }
}

int insetLabels(const Motion& m, InsetLabel labels[3]) {
    double moments[3];
    momentsOf(m.exact, moments);
    for (int axis = 0; axis < 3; ++axis) {
        InsetLabel& l = labels[axis];
        std::snprintf(l.text, sizeof l.text, "I%d=%.3g", axis + 1, moments[axis]);
        double tip[3] = {0.0, 0.0, 0.0};
        tip[axis] = 1.15;
        insetProjection(tip, l.u, l.v);
    }
    return 3;
}

void placeInsetLabels(const InsetLabel labels[3], int size, LabelPlace places[3]) {
    const double h = std::max(9.0, size / 16.0);
    for (int n = 0; n < 3; ++n) {
        LabelPlace& p = places[n];
        p.width = 0.0;
        for (const char* c = labels[n].text; *c != '\0'; ++c) {
            p.width += strokeAdvance(*c, h);
        }
        p.height = h;
        p.x = 0.5 * (labels[n].u + 1.0) * size - 0.5 * p.width;
        p.y = 0.5 * (labels[n].v + 1.0) * size - 0.5 * h;
        p.x = std::clamp(p.x, 2.0, std::max(2.0, size - p.width - 2.0));
        p.y = std::clamp(p.y, 2.0, std::max(2.0, size - h - 2.0));
    }
    // Each below those above it that it would overlap; then, where that
    // went below the inset, each above those below it.
    const double line = 1.3 * h;
    stackLabels(places, line, -1.0);
    for (int n = 0; n < 3; ++n) {
        places[n].y = std::max(places[n].y, 2.0);
    }
    stackLabels(places, line, 1.0);
}

void drawInsetLabels(const Motion& m, int size) {
    InsetLabel labels[3];
    insetLabels(m, labels);
    LabelPlace places[3];
    placeInsetLabels(labels, size, places);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, size, 0.0, size, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Each in its axis's colour, the colour of the axis's strong face.
    glBegin(GL_LINES);
    for (int n = 0; n < 3; ++n) {
        useColour(kAxisColours[n]);
        drawStrokeText(labels[n].text, places[n].x, places[n].y, places[n].height);
    }
    glEnd();
}
