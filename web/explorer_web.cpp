// The explorer's browser shell: the window, the panes and the entry of the
// page, over the explorer's core. Poinsot's picture is drawn straight into
// its corner of the canvas every frame (the desktop keeps it off the window
// only to spare its renderer); the readouts are text on the page, not in GL.
// The page's controls reach the explorer through the functions bound below
// with embind, with the readers, the checks and the words of the command
// line.
#include <GL/freeglut.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "exact_attitude.h"
#include "explorer.h"
#include "integrator_table.h"
#include "invariants.h"
#include "link_values.h"
#include "look.h"
#include "option_values.h"
#include "palette.h"
#include "spin_options.h"
#include "steppers.h"

namespace {

// The page's one explorer.
Explorer explorer;

void onIdle() { glutPostRedisplay(); }

// After a command: the clock runs the frames while the motion runs, and
// this frame is drawn anew.
void requestFrame() {
    glutIdleFunc(explorer.run.running ? onIdle : nullptr);
    glutPostRedisplay();
}

// One frame: the steps the clock asks for, the scene, and Poinsot's picture
// in its corner.
void display() {
    advance(explorer, clockSeconds());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene(explorer.motion, explorer.view);
    const View& v = explorer.view;
    const int side = insetSide(v);
    if (side >= 8) {
        drawInsetPicture(explorer.motion, v.width - side, 0, side);
        setInsetView(v.width - side, 0, side);
        drawInsetMarker(explorer.motion);
    }
    glutSwapBuffers();
}

void reshape(int width, int height) {
    explorer.view.width = width;
    explorer.view.height = height;
}

// The canvas's keys: the core's table; the page has no quit.
void onKey(unsigned char key, int /*x*/, int /*y*/) {
    const KeyCommand* command = commandOfKey(key);
    if (command == nullptr) return;
    command->act(explorer);
    requestFrame();
}

void onMouse(int button, int state, int x, int y) {
    if (pointerButton(explorer, button, state == GLUT_DOWN, x, y)) requestFrame();
}

void onDrag(int x, int y) {
    if (pointerDrag(explorer, x, y)) requestFrame();
}

void openWindow(int* argc, char** argv) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(900, 640);
    glutCreateWindow("spinning-box-explorer");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(onKey);
    glutMouseFunc(onMouse);
    glutMotionFunc(onDrag);
    initRenderState();
}

using emscripten::val;

val triple(const double v[3]) {
    val list = val::array();
    for (int i = 0; i < 3; ++i) list.call<void>("push", v[i]);
    return list;
}

// A refusal as the page takes it: the field refused (as the form names it),
// why, any value that would do, and all of it in a person's words.
val refusal(const PageRefusal& r) {
    val out = val::object();
    out.set("field", r.field);
    out.set("reason", r.reason);
    out.set("offered", r.offered);
    out.set("words", forAPerson(r));
    return out;
}

// Several refusals as one: the first's field, and each in a person's
// words on a line of its own.
val refusal(const std::vector<PageRefusal>& all) {
    val out = refusal(all.front());
    std::string words;
    for (const PageRefusal& r : all) words += (words.empty() ? "" : "\n") + forAPerson(r);
    out.set("words", words);
    return out;
}

val refusal(const std::string& field, const std::string& reason) {
    return refusal(PageRefusal{field, reason, ""});
}

// Sets the body, spin and step from the form's texts (readLinkStart).
// Returns null and starts the motion afresh, or the refusals (every field
// wrong), and changes nothing.
val apply(const std::string& sides, const std::string& moments, const std::string& omega,
          const std::string& step) {
    const std::string texts[] = {sides, moments, omega, step};
    SpinOptions start;
    ExactMotion exact{};
    const std::vector<PageRefusal> refused =
        readLinkStart(explorer.motion.start, explorer.motion.integrator, texts, start, &exact);
    if (!refused.empty()) return refusal(refused);
    keepExactMotion(explorer.motion, start, exact);
    chooseStart(explorer, start, "your box");
    requestFrame();
    return val::null();
}

// Sets the speed, as --speed would, on the motion as it is. Returns null or
// the refusal.
val speed(const std::string& text) {
    const std::string fault = readSpeed(text, explorer.run.speed);
    return fault.empty() ? val::null() : refusal("Speed", fault);
}

// A command by its name: run, stop, step, reset, faster, slower, outline,
// construction, bigInset, nextIntegrator, preset1 to preset6. Returns null
// or the refusal of a name that is none.
val command(const std::string& name) {
    const KeyCommand* known = commandNamed(name);
    if (known == nullptr) return refusal("Command", quote(name) + " is not a command");
    known->act(explorer);
    requestFrame();
    return val::null();
}

// Shows or hides the outline, the construction or the larger inset.
val show(const std::string& name, bool shown) {
    if (!showPart(explorer, name, shown)) {
        return refusal("Show", quote(name) + " is not outline, construction or bigInset");
    }
    requestFrame();
    return val::null();
}

// Preset `number`, 1 to 6, as its key chooses it.
void preset(int number) {
    if (number < 1 || number > presetCount()) return;
    choosePreset(explorer, number - 1);
    requestFrame();
}

// Lesson `number`, 1 to 4, started and running.
void lesson(int number) {
    if (number < 1 || number > lessonCount()) return;
    chooseLesson(explorer, number - 1);
    requestFrame();
}

// `count` single steps, as right clicks take them.
void steps(int count) {
    for (int i = 0; i < count; ++i) stepMotion(explorer.motion);
    requestFrame();
}

void view(double yaw, double pitch, double distance) {
    if (!std::isfinite(yaw) || !std::isfinite(pitch) || !std::isfinite(distance)) return;
    double nearest = 0.0;
    double farthest = 0.0;
    distanceLimits(explorer.motion, nearest, farthest);
    explorer.view.yaw = yaw;
    explorer.view.pitch = std::clamp(pitch, -89.0, 89.0);
    explorer.view.distance = std::clamp(distance, nearest, farthest);
    requestFrame();
}

// One value of a link, by its name, read as strictly as the form's: an
// object with the value and the refusal (null when the value is read).
val readLink(const std::string& name, const std::string& text) {
    double value = 0.0;
    const std::string fault = readLinkValue(explorer.motion, name, text, value);
    val out = val::object();
    out.set("value", value);
    out.set("refusal", fault.empty() ? val::null() : refusal("Link", name + " " + fault));
    return out;
}

// Steps the box with the integrator of this name, from the start again.
// Returns null or the refusal of the name.
val integrator(const std::string& name) {
    const Integrator* chosen = findIntegrator(name.c_str());
    if (chosen == nullptr) return refusal("Integrator", quote(name) + " is not an integrator");
    chooseIntegrator(explorer, chosen);
    requestFrame();
    return val::null();
}

// The integrators, {name, title} each, in the table's order.
val integratorTable() {
    int count = 0;
    const Integrator* all = integrators(&count);
    val list = val::array();
    for (int i = 0; i < count; ++i) {
        val one = val::object();
        one.set("name", std::string(all[i].name));
        one.set("title", std::string(all[i].title));
        list.call<void>("push", one);
    }
    return list;
}

// Everything the page shows or puts in a link.
val state() {
    const Motion& e = explorer.motion;
    const View& v = explorer.view;
    const Drifts drifts = driftsNow(e);
    double exact[3];
    exactStateAt(e.exact, motionTime(e), exact);
    const SpinOptions& s = e.start;
    val out = val::object();
    out.set("t", motionTime(e));
    out.set("steps", static_cast<double>(e.steps));
    out.set("flips", e.flipCount.flips);
    out.set("omega", triple(e.state.omega));
    out.set("exact", triple(exact));
    const double attitude[4] = {e.state.q.w, e.state.q.x, e.state.q.y, e.state.q.z};
    val quaternion = val::array();
    for (const double part : attitude) quaternion.call<void>("push", part);
    out.set("attitude", quaternion);
    out.set("drift2E", drifts.twiceEnergy);
    out.set("driftL2", drifts.momentumSquared);
    out.set("attitudeError", attitudeGapDegrees(e));
    out.set("period", e.exact.period);
    out.set("speed", explorer.run.speed);
    out.set("running", explorer.run.running);
    out.set("ghost", v.ghost);
    out.set("construction", v.construction);
    out.set("bigInset", v.bigInset);
    out.set("yaw", v.yaw);
    out.set("pitch", v.pitch);
    out.set("distance", v.distance);
    out.set("name", std::string(e.name));
    out.set("preset", e.preset + 1);  // numbered as the keys number them; 0 for one's own box
    out.set("lesson", e.lesson + 1);  // numbered as the buttons number them; 0 for none
    out.set("starts", e.starts);
    out.set("integrator", std::string(e.integrator->name));
    out.set("sides", triple(s.sides));
    out.set("moments", s.momentsGiven ? triple(s.moments) : val::null());
    out.set("omega0", triple(s.omega));
    out.set("step", s.step);
    out.set("stepChosen", !s.stepGiven);
    out.set("readouts", readoutText(explorer));
    return out;
}

// The record's samples from number `from` on (numbered from the start of
// the motion), as columns: t, omega (three), exact omega (three), the drifts
// of 2E and |L|^2, the attitude's error in degrees and the middle axis's
// component along L; `next` numbers the
// sample to ask for next time.
val samplesFrom(double from) {
    const Motion& e = explorer.motion;
    const long first = std::max(static_cast<long>(from), e.samplesDropped);
    const long next = e.samplesDropped + static_cast<long>(e.samples.size());
    std::vector<val> columns;
    for (int i = 0; i < 11; ++i) columns.push_back(val::array());
    for (long n = first; n < next; ++n) {
        const MotionSample& s = e.samples[static_cast<size_t>(n - e.samplesDropped)];
        const double row[11] = {
            s.t,          s.omega[0], s.omega[1], s.omega[2], s.exact[0],
            s.exact[1],   s.exact[2], s.drift2E,  s.driftL2,  s.attitudeErrorDegrees,
            s.middleShare};
        for (int i = 0; i < 11; ++i) columns[i].call<void>("push", row[i]);
    }
    val out = val::object();
    out.set("next", static_cast<double>(next));
    out.set("starts", e.starts);
    val all = val::array();
    for (const val& column : columns) all.call<void>("push", column);
    out.set("columns", all);
    return out;
}

std::string csv() { return samplesCsv(explorer.motion); }

std::string explanation() { return whatYouSee(); }

// The plots' colours, from the desktop's palette: body axes 1, 2, 3 in their
// faces' colours, and the flip strip's curve, each as "r,g,b".
val palette() {
    val out = val::object();
    val axes = val::array();
    for (const Colour& c : kAxisColours) axes.call<void>("push", cssTriple(c));
    out.set("axes", axes);
    out.set("middleShare", cssTriple(kMiddleShareColour));
    return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(explorer) {
    emscripten::function("explorerSamples", &samplesFrom);
    emscripten::function("explorerCsv", &csv);
    emscripten::function("explorerWhatYouSee", &explanation);
    emscripten::function("explorerKeys", &keysSentence);
    emscripten::function("explorerPalette", &palette);
    emscripten::function("explorerReadLink", &readLink);
    emscripten::function("explorerCommand", &command);
    emscripten::function("explorerShow", &show);
    emscripten::function("explorerApply", &apply);
    emscripten::function("explorerSpeed", &speed);
    emscripten::function("explorerPreset", &preset);
    emscripten::function("explorerLesson", &lesson);
    emscripten::function("explorerSteps", &steps);
    emscripten::function("explorerView", &view);
    emscripten::function("explorerIntegrator", &integrator);
    emscripten::function("explorerIntegrators", &integratorTable);
    emscripten::function("explorerState", &state);
}

int main(int argc, char** argv) {
    explorerDefaults(explorer);
    openWindow(&argc, argv);
    startExplorer(explorer);
    requestFrame();
    glutMainLoop();
    return 0;
}
