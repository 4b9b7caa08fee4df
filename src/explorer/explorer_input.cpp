// The desktop's keys and buttons. Escape, "q" or "Q" quits; every other key
// is looked up in the core's one table of commands (keys.cpp); the buttons,
// the drag and the wheel go to the core's pointer commands.
#include <GL/freeglut.h>

#include <cstdlib>

#include "desktop_shell.h"

namespace {

// After a command: the clock runs the frames while the motion runs, and
// this frame is drawn anew.
void redraw() {
    glutIdleFunc(windowExplorer().run.running ? onExplorerIdle : nullptr);
    glutPostRedisplay();
}

}  // namespace

void onExplorerIdle() { glutPostRedisplay(); }

void onExplorerKey(unsigned char key, int /*x*/, int /*y*/) {
    if (key == 27 || key == 'q' || key == 'Q') {
        std::exit(0);
    }
    const KeyCommand* command = commandOfKey(key);
    if (command == nullptr) {
        return;  // not a command: nothing to draw anew
    }
    command->act(windowExplorer());
    redraw();
}

void onExplorerMouse(int button, int state, int x, int y) {
    if (pointerButton(windowExplorer(), button, state == GLUT_DOWN, x, y)) {
        redraw();
    }
}

void onExplorerDrag(int x, int y) {
    if (pointerDrag(windowExplorer(), x, y)) {
        redraw();
    }
}
