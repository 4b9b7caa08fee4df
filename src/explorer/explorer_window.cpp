// The explorer's window on the desktop. The scene fills it; Poinsot's
// picture sits in a square in the lower right corner and the readouts in
// the top left corner. Both are drawn off the window (kept_picture.h) and
// laid into each frame: the inset's curves once for every start and size,
// with where L is now drawn over them in every frame; the readouts' text,
// which a character at a time would cost more than all the rest, only when
// it has changed, at most ten times a second while the motion runs.
#include <GL/freeglut.h>

#include <algorithm>
#include <string>

#include "desktop_shell.h"
#include "kept_picture.h"
#include "look.h"

namespace {

// Wide enough for the longest line, 53 characters of 8 pixels and a margin:
// "integrator: engine-nogyro, step 0.000512, blew up (r)".
constexpr int kReadoutWidth = 440;
constexpr int kReadoutHeight = 199;  // thirteen lines of 15 pixels
// The flip strip, at the window's lower left, beside the inset.
constexpr int kStripWidth = 360;
constexpr int kStripHeight = 64;

// Everything the desktop shell remembers: the explorer it shows, its two
// pictures kept off the window, and when each was drawn.
Explorer* shown = nullptr;
struct Panes {
    KeptPicture curves;     // the inset without its marker
    int curvesStarts = -1;  // the motion's starts when they were drawn
    KeptPicture readouts;
    std::string text;  // what the readouts show
    double written = -1.0;
};
Panes panes;

// A quarter of the window's shorter side.
void prepareInset(const Motion& m, int side) {
    if (panes.curves.width != side || panes.curvesStarts != m.starts) {
        drawInto(panes.curves, side, side);
        drawInsetPicture(m, 0, 0, side);
        panes.curvesStarts = m.starts;
    }
}

void prepareReadouts(const Explorer& e) {
    const std::string text = readoutText(e);
    const double now = clockSeconds();
    if (panes.readouts.width != 0 &&
        (text == panes.text || (e.run.running && now - panes.written < 0.1))) {
        return;
    }
    drawInto(panes.readouts, kReadoutWidth, kReadoutHeight);
    glViewport(0, 0, kReadoutWidth, kReadoutHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, kReadoutWidth, 0.0, kReadoutHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor3d(0.0, 0.0, 0.0);
    int line = 0;
    size_t from = 0;
    while (from < text.size()) {
        const size_t to = text.find('\n', from);
        const std::string one = text.substr(from, to - from);
        glRasterPos2i(8, kReadoutHeight - 14 - 15 * line);
        glutBitmapString(GLUT_BITMAP_8_BY_13, reinterpret_cast<const unsigned char*>(one.c_str()));
        ++line;
        from = to == std::string::npos ? text.size() : to + 1;
    }
    glEnable(GL_LIGHTING);
    panes.text = text;
    panes.written = now;
}

// Draws what changed of the two, off the window, before the frame's scene.
void preparePanes(const Explorer& e) {
    const int side = insetSide(e.view);
    if (side >= 8) {
        prepareInset(e.motion, side);
    }
    if (e.view.width >= kReadoutWidth && e.view.height >= kReadoutHeight) {
        prepareReadouts(e);
    }
    drawIntoWindow();
}

// Copies the two into the frame, after its scene.
void showPanes(const Explorer& e) {
    const View& v = e.view;
    const int side = insetSide(v);
    if (side >= 8) {
        layIntoWindow(panes.curves, v.width - side, 0, v.width, v.height);
        setInsetView(v.width - side, 0, side);
        drawInsetMarker(e.motion);
    }
    const int stripWidth = std::min(kStripWidth, v.width - std::max(side, 0) - 24);
    if (stripWidth >= 120 && v.height >= kReadoutHeight + kStripHeight + 16) {
        drawFlipStrip(e.motion, 8, 8, stripWidth, kStripHeight);
    }
    if (v.width >= kReadoutWidth && v.height >= kReadoutHeight) {
        layIntoWindow(panes.readouts, 0, v.height - kReadoutHeight, v.width, v.height);
    }
}

}  // namespace

Explorer& windowExplorer() { return *shown; }

void reshapeExplorer(int width, int height) {
    shown->view.width = width;
    shown->view.height = height;
}

// One frame: the steps the clock asks for, the panes that changed, the
// scene, and the panes laid over it.
void displayExplorer() {
    Explorer& e = *shown;
    advance(e, clockSeconds());
    preparePanes(e);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene(e.motion, e.view);
    showPanes(e);
    glutSwapBuffers();
}

void openExplorerWindow(Explorer& e, int* argc, char** argv) {
    shown = &e;
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(900, 640);
    // Titled by the program's name, however it was started.
    glutCreateWindow("spinning-box-explorer");
    glutDisplayFunc(displayExplorer);
    glutReshapeFunc(reshapeExplorer);
    glutKeyboardFunc(onExplorerKey);
    glutMouseFunc(onExplorerMouse);
    glutMotionFunc(onExplorerDrag);
    initRenderState();
}
