// spinning-box-explorer's core: the true motion of any box, shared by the
// desktop shell and the page. An explorer is three values: its motion
// (motion.h, no GL), how it is seen (view.h) and how it runs (run.h). Each
// shell owns one and hands it to the functions here by reference; the core
// keeps nothing of its own between calls, and calls no shell.
#pragma once

#include <string>

#include "motion.h"
#include "run.h"
#include "view.h"

struct Explorer {
    Motion motion;
    View view;
    Run run;
};

// commands.cpp: what a key, a button or the page asks for.
// The explorer as it opens: the flip at one time unit a second, with the
// exact outline, seen from where the window program's camera stands.
void explorerDefaults(Explorer& e);
// Starts the motion of e.motion.start and runs it: the last step of both
// shells' start, once the window is open.
void startExplorer(Explorer& e);
// Starts the motion afresh from its start, the camera standing back from
// the box as far as the window program's from its own.
void restartMotion(Explorer& e);
void runMotion(Explorer& e);
void stopMotion(Explorer& e);
// One step, as the right button takes it.
void stepOnce(Explorer& e);
// Double and halve the speed, within the options' bounds.
void faster(Explorer& e);
void slower(Explorer& e);
void toggleOutline(Explorer& e);
void toggleConstruction(Explorer& e);
void toggleBigInset(Explorer& e);
// Steps the box with the next integrator of the table, or this one, from
// the start again.
void nextIntegrator(Explorer& e);
void chooseIntegrator(Explorer& e, const Integrator* integrator);
// Preset `index`, 0 to 5, from its start.
void choosePreset(Explorer& e, int index);
// A start that prepareExplorerStart has passed, under this name.
void chooseStart(Explorer& e, const SpinOptions& start, const char* name);
// lessons.cpp: four spins of one box, each one click: about the largest
// and the smallest moment's axes (it wobbles), about the middle one (it
// flips), and that again without the gyroscopic term (it never flips).
int lessonCount();
// What lesson `index` shows, in one sentence.
const char* lessonSentence(int index);
// Starts lesson `index`, 0 to 3, and runs it.
void chooseLesson(Explorer& e, int index);
// The lesson after the one shown, the first after the last or none.
void nextLesson(Explorer& e);
// Takes the steps the clock asks for since the last frame, at `now` seconds.
void advance(Explorer& e, double now);

// The pointer, as GLUT numbers its buttons.
enum PointerButton {
    kLeftButton = 0,
    kMiddleButton = 1,
    kRightButton = 2,
    kWheelUp = 3,
    kWheelDown = 4
};
// A press or a release at window pixel (x, y), rows from the top: the right
// button steps, the left one starts from the inset's sphere or drags the
// camera, the wheel brings it nearer or farther. True when the picture
// changed.
bool pointerButton(Explorer& e, int button, bool down, int x, int y);
// The pointer moved to (x, y) with a button down. True when the camera turned.
bool pointerDrag(Explorer& e, int x, int y);

// keys.cpp: the one table of the explorer's commands, by key and by name,
// for both shells' keyboards, the page's controls and every help that lists
// them.
struct KeyCommand {
    unsigned char key;  // 0 for a command with no key
    const char* name;   // what the page calls it
    const char* keys;   // how a help names the key or keys
    const char* help;   // what it does, or "" where the line above says it
    void (*act)(Explorer& e);
};
const KeyCommand* keyCommands(int* count);
// The command of this key, or none (quitting is the desktop shell's).
const KeyCommand* commandOfKey(unsigned char key);
// The command of this name, or none.
const KeyCommand* commandNamed(const std::string& name);
// Shows or hides what `name` names ("outline", "construction" or
// "bigInset"); false, changing nothing, for any other name.
bool showPart(Explorer& e, const std::string& name, bool shown);
// The table as the help lines that --help shows; the desktop's with its
// quit keys.
std::string keysHelp(bool withQuit);
// The same lines, the quit keys among them, as the Markdown table that
// docs/explorer.md shows (a test holds the two equal).
std::string keysTable();
// The keys alone in one line, as the page's help lists them.
std::string keysSentence();

// readouts.cpp: the lines of text shown beside the picture.
std::string readoutText(const Explorer& e);
// What the picture shows, in a few sentences, for --help and the page.
const char* whatYouSee();
