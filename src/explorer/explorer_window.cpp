// The explorer's window on the desktop. The readouts fill a column on its
// left with the flip strip at the column's foot (readout_column.cpp); the
// scene fills the rest, so no readout ever lies over the box; Poinsot's
// picture sits in a square in the lower right corner. The inset and the
// readouts are drawn off the window (kept_picture.h) and copied
// into each frame: the inset's curves once for every start and size,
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

// Everything the desktop shell remembers: the explorer it shows, its two
// pictures kept off the window, and when each was drawn.
Explorer* shown = nullptr;
struct Panes {
    KeptPicture curves;     // the inset without its marker
    int curvesStarts = -1;  // the motion's starts when they were drawn
    KeptPicture readouts;
    std::string text;  // what the readouts show
    ReadoutColumn column;
    int laidWidth = 0;  // the window's size when the column was laid out
    int laidHeight = 0;
    double written = -1.0;
    bool sceneShown = false;  // the first frame, the scene alone, was drawn
};
Panes panes;

// The flip strip's width in the column, and whether the column has room
// for it.
int stripWidth(const ReadoutColumn& c) { return c.width - 2 * kColumnMargin; }
bool stripFits(const ReadoutColumn& c) { return c.strip && stripWidth(c) >= 120; }

// A quarter of the window's shorter side.
void prepareInset(const Motion& m, int side) {
    if (panes.curves.width != side || panes.curvesStarts != m.starts) {
        drawInto(panes.curves, side, side);
        drawInsetPicture(m, 0, 0, side);
        panes.curvesStarts = m.starts;
    }
}

// The column's text, drawn again when it or the window's size changed.
void prepareReadouts(const Explorer& e, double now) {
    const std::string text = readoutText(e);
    const View& v = e.view;
    const bool resized = panes.laidWidth != v.width || panes.laidHeight != v.height;
    if (panes.readouts.width != 0 && !resized &&
        (text == panes.text || (e.run.running && now - panes.written < 0.1))) {
        return;
    }
    panes.column = layOutReadouts(text, v.width, v.height);
    glDisable(GL_LIGHTING);
    prepareGlyphs(panes.column.face);
    const int width = panes.column.width;
    drawIntoPixels(panes.readouts, width, v.height);
    glClearColor(0.95F, 0.95F, 0.95F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    drawReadoutLines(panes.column, v.height);
    glEnable(GL_LIGHTING);
    // The flip strip's ground goes with the text; its curve comes in every
    // frame (showPanes).
    if (stripFits(panes.column)) {
        drawFlipStripGround(kColumnMargin, kColumnMargin, stripWidth(panes.column), kStripHeight);
    }
    panes.text = text;
    panes.written = now;
    panes.laidWidth = v.width;
    panes.laidHeight = v.height;
}

// Draws what changed of the two, off the window, before the frame's scene.
void preparePanes(const Explorer& e, double now) {
    const int side = insetSide(e.view);
    if (side >= 8) {
        prepareInset(e.motion, side);
    }
    if (e.view.width > 0 && e.view.height > 0) {
        prepareReadouts(e, now);
    }
    drawIntoWindow();
}

// After the scene: the inset copied over its corner with where L is now,
// and the flip strip's curve over the column.
void showPanes(const Explorer& e) {
    const View& v = e.view;
    const int side = insetSide(v);
    if (side >= 8) {
        layIntoWindow(panes.curves, v.width - side, 0);
        setInsetView(v.width - side, 0, side);
        drawInsetMarker(e.motion);
    }
    if (v.width <= 0 || v.height <= 0 || panes.laidWidth != v.width ||
        panes.laidHeight != v.height) {
        return;
    }
    if (stripFits(panes.column)) {
        drawFlipStripCurve(e.motion, kColumnMargin, kColumnMargin, stripWidth(panes.column),
                           kStripHeight);
    }
}

}  // namespace

Explorer& windowExplorer() { return *shown; }

void reshapeExplorer(int width, int height) {
    shown->view.width = width;
    shown->view.height = height;
}

// One frame: the steps the clock asks for, the panes that changed, the
// scene, and the panes over it. The first frame is the scene alone, in
// the place the column leaves it, and without the exact attitude's outline
// (at the start it lies on the box's edges; drawn over everything, it
// needs a renderer state of its own), so the window shows the box before
// the outline's, the readouts' glyphs' and the inset's curves' shaders are
// built; the next frame, asked for at once, brings them.
void displayExplorer() {
    Explorer& e = *shown;
    const double now = frameClock(e.run);
    advance(e, now);
    if (!panes.sceneShown && e.view.width > 0 && e.view.height > 0) {
        panes.sceneShown = true;
        panes.column = layOutReadouts(readoutText(e), e.view.width, e.view.height);
        e.view.sceneLeft = panes.column.width;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        View first = e.view;
        first.ghost = false;
        drawScene(e.motion, first);
        glutSwapBuffers();
        glutPostRedisplay();
        return;
    }
    preparePanes(e, now);
    e.view.sceneLeft = panes.column.width;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The column lies beside the scene, so it goes in first, while the
    // frame holds nothing else the copy would have to wait for.
    if (panes.laidWidth == e.view.width && panes.laidHeight == e.view.height) {
        layIntoWindow(panes.readouts, 0, 0);
    }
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
