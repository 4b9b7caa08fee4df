// spinning-box-explorer: the true motion of any box, beside the exact
// solution. The box turns in its integrated attitude (by default the window
// program's own step for omega, a fourth-order step for the attitude; i or
// --integrator for another method), paced by the clock, lit as the window
// program lights its box; the exact attitude's outline, the fixed angular
// momentum L, omega and the trail of the middle-moment axis's tip are drawn
// over it, and Poinsot's picture sits in the corner. The commands are the
// core's table (keys.cpp), listed by --help.
#include <GL/freeglut.h>

#include "desktop_shell.h"

int main(int argc, char** argv) {
    // The shell's one explorer, alive as long as the window.
    static Explorer explorer;
    explorerDefaults(explorer);
    const int status = readExplorerOptions(explorer, argc, argv);
    if (status >= 0) {
        return status;
    }
    openExplorerWindow(explorer, &argc, argv);
    startExplorer(explorer);
    glutIdleFunc(onExplorerIdle);
    glutMainLoop();
    return 0;
}
