// The explorer's desktop shell: a GLUT window over one explorer, its
// callbacks, and the command line. The shell calls the core; the core never
// calls back.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "explorer.h"

// explorer_window.cpp: opens the window over `e`, which must outlive it,
// with Poinsot's picture in the lower right corner and the readouts in the
// top left.
void openExplorerWindow(Explorer& e, int* argc, char** argv);
// The explorer the window shows.
Explorer& windowExplorer();
void displayExplorer();
void reshapeExplorer(int width, int height);

// explorer_input.cpp: GLUT's callbacks, each a command of the core; then
// the idle callback set to run or not, and a frame asked for.
void onExplorerKey(unsigned char key, int x, int y);
void onExplorerMouse(int button, int state, int x, int y);
void onExplorerDrag(int x, int y);
void onExplorerIdle();

// frame_clock.cpp: the time of this frame in seconds, by the steady clock
// or, with SPINNING_BOX_FRAME_MS set, a fixed time after `run`'s last frame.
double frameClock(const Run& run);

// explorer_options.cpp: reads argv into e.motion.start, e.run.speed and
// e.motion.integrator, over the defaults already there, and prints nothing.
// On Refused, `text` is the one line that says why; on Help, the usage.
CommandLine readExplorerCommandLine(Explorer& e, int argc, const char* const* argv,
                                    std::string& text);
// Reads argv as above and prints the usage or the refusal. Returns -1 to go
// on, or the exit status (0 after the usage, 2 after the one line that
// refuses the command line).
int readExplorerOptions(Explorer& e, int argc, char** argv);

// readout_column.cpp: the readouts in a column left of the picture, each
// line wrapped whole to the column's width in the largest font that lets
// every line fit above the flip strip.
constexpr int kColumnMargin = 8;  // pixels around the text
constexpr int kStripHeight = 64;  // the flip strip, at the column's foot
struct ReadoutColumn {
    int width = 0;                   // pixels, from the window's left edge
    void* face = nullptr;            // GLUT's bitmap font
    int lineHeight = 0;              // pixels
    bool strip = true;               // room for the flip strip below the text
    std::vector<std::string> lines;  // as drawn, each fitting the width
    size_t wrote = 0;                // how many of them fit the window's height
};
ReadoutColumn layOutReadouts(const std::string& text, int windowWidth, int windowHeight);
// Draws the lines that fit, from the top of a picture `height` pixels high,
// in black; prepareGlyphs(column.face) must have been called first.
void drawReadoutLines(const ReadoutColumn& column, int height);

// glyph_texture.cpp: GLUT's bitmap fonts as one texture, text drawn from it
// with the same pixels as glutBitmapString. prepareGlyphs draws `face`'s
// characters into the texture the first time it is asked for (drawing into
// the texture: draw into the picture wanted again after it).
void prepareGlyphs(void* face);
// `count` of `lines` in the current colour, the first line's baseline
// lineHeight below `top`, each line's origin at `x`, in pixels of an
// orthographic projection that matches the viewport.
void drawGlyphLines(void* face, const std::vector<std::string>& lines, size_t count, int x, int top,
                    int lineHeight);
