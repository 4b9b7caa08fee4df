// The readouts' column, left of the picture: the scene is drawn only to
// its right, so no line ever lies over the box. Its width follows the
// window's (three tenths of it, 200 to 380 pixels); each readout line is
// wrapped at spaces to that width as GLUT's bitmap font measures it, in the
// largest of three fonts whose lines all fit the column's height above the
// flip strip. A line is never cut: a word wider than the column goes on
// over lines of its own, and where the window is too small for every line
// even in the smallest font the column widens, then the strip gives way,
// and then the last whole lines are left out, never part of one.
#include <GL/freeglut.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop_shell.h"

namespace {

struct Font {
    void* face;
    int lineHeight;
};
const Font kFonts[] = {
    {GLUT_BITMAP_HELVETICA_12, 15}, {GLUT_BITMAP_HELVETICA_10, 12}, {GLUT_BITMAP_8_BY_13, 13}};

int widthOf(void* face, const std::string& text) {
    return glutBitmapLength(face, reinterpret_cast<const unsigned char*>(text.c_str()));
}

// A word too wide for a line, in pieces that each fit (at least a character).
void splitWord(void* face, const std::string& word, int width, std::vector<std::string>& out) {
    std::string piece;
    for (const char c : word) {
        if (!piece.empty() && widthOf(face, piece + c) > width) {
            out.push_back(piece);
            piece.clear();
        }
        piece += c;
    }
    out.push_back(piece);
}

// One readout line in lines no wider than `width`, broken at spaces.
void wrapLine(void* face, const std::string& line, int width, std::vector<std::string>& out) {
    std::string current;
    size_t from = 0;
    while (from <= line.size()) {
        const size_t to = std::min(line.find(' ', from), line.size());
        const std::string word = line.substr(from, to - from);
        std::string joined = current;
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += word;
        if (widthOf(face, joined) <= width) {
            current = joined;
        } else {
            if (!current.empty()) {
                out.push_back(current);
            }
            current.clear();
            if (widthOf(face, word) <= width) {
                current = word;
            } else {
                splitWord(face, word, width, out);
                current = out.back();
                out.pop_back();
            }
        }
        from = to + 1;
    }
    out.push_back(current);
}

std::vector<std::string> wrapText(void* face, const std::string& text, int width) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        const size_t to = std::min(text.find('\n', from), text.size());
        wrapLine(face, text.substr(from, to - from), width, lines);
        from = to + 1;
    }
    return lines;
}

}  // namespace

ReadoutColumn layOutReadouts(const std::string& text, int windowWidth, int windowHeight) {
    ReadoutColumn c;
    const int narrowest = std::clamp(windowWidth * 3 / 10, 200, 380);
    for (const int width : {narrowest, std::max(narrowest, windowWidth * 6 / 10)}) {
        for (const bool strip : {true, false}) {
            const int room = windowHeight - 2 * kColumnMargin - (strip ? kStripHeight + 8 : 0);
            for (const Font& font : kFonts) {
                c.width = std::min(width, windowWidth);
                c.face = font.face;
                c.lineHeight = font.lineHeight;
                c.strip = strip;
                c.lines = wrapText(font.face, text, c.width - 2 * kColumnMargin);
                if (static_cast<int>(c.lines.size()) * font.lineHeight <= room) {
                    c.wrote = c.lines.size();
                    return c;
                }
            }
        }
    }
    // Too small for all of it: the whole lines that fit, in the smallest font.
    const int room = std::max(0, windowHeight - 2 * kColumnMargin);
    c.wrote = std::min(c.lines.size(), static_cast<size_t>(room / c.lineHeight));
    return c;
}

void drawReadoutLines(const ReadoutColumn& c, int height) {
    glColor3d(0.0, 0.0, 0.0);
    drawGlyphLines(c.face, c.lines, c.wrote, kColumnMargin, height - kColumnMargin + 3,
                   c.lineHeight);
}
