// The explorer's commands, the same from a key, a button or the page's
// controls: each changes the explorer it is given and nothing else.
#include <algorithm>

#include "explorer.h"
#include "option_values.h"

namespace {

// Steps a frame may take at most: at any speed a slow frame then slows the
// motion down instead of making the next frame slower still.
constexpr long kMostStepsPerFrame = 2000;

}  // namespace

void explorerDefaults(Explorer& e) {
    e = Explorer{};
    applyPreset(e.motion, 1);
}

void startExplorer(Explorer& e) {
    restartMotion(e);
    runMotion(e);
}

void restartMotion(Explorer& e) {
    resetMotion(e.motion);
    frameTheBox(e.view, e.motion);
    e.run.owed = 0.0;
    e.run.slowed = false;
}

void runMotion(Explorer& e) {
    e.run.running = true;
    e.run.lastClock = clockSeconds();
    e.run.owed = 0.0;
}

void stopMotion(Explorer& e) { e.run.running = false; }

void stepOnce(Explorer& e) { stepMotion(e.motion); }

void faster(Explorer& e) { e.run.speed = std::min(2.0 * e.run.speed, kMaxSpeed); }

void slower(Explorer& e) { e.run.speed = std::max(0.5 * e.run.speed, kMinSpeed); }

void toggleOutline(Explorer& e) { e.view.ghost = !e.view.ghost; }

// The construction is first seen from beside its plane; the box again from
// where it was seen before.
void toggleConstruction(Explorer& e) {
    View& v = e.view;
    v.construction = !v.construction;
    if (v.construction) {
        v.boxYaw = v.yaw;
        v.boxPitch = v.pitch;
        viewAlongThePlane(v, e.motion);
    } else {
        v.yaw = v.boxYaw;
        v.pitch = v.boxPitch;
    }
}

void toggleBigInset(Explorer& e) { e.view.bigInset = !e.view.bigInset; }

void nextIntegrator(Explorer& e) { chooseIntegrator(e, integratorAfter(e.motion.integrator)); }

void chooseIntegrator(Explorer& e, const Integrator* integrator) {
    e.motion.integrator = integrator;
    restartMotion(e);
}

void choosePreset(Explorer& e, int index) {
    applyPreset(e.motion, index);
    restartMotion(e);
}

void chooseStart(Explorer& e, const SpinOptions& start, const char* name) {
    e.motion.start = start;
    e.motion.name = name;
    e.motion.preset = -1;
    e.motion.lesson = -1;
    restartMotion(e);
}

void advance(Explorer& e, double now) {
    Run& r = e.run;
    if (!r.running) {
        return;
    }
    const Pace p =
        paceFrame(now - r.lastClock, r.speed, r.owed, e.motion.start.step, kMostStepsPerFrame);
    r.lastClock = now;
    r.owed = p.owed;
    r.slowed = p.slowed;
    for (long i = 0; i < p.steps; ++i) {
        stepMotion(e.motion);
    }
}

bool pointerButton(Explorer& e, int button, bool down, int x, int y) {
    View& v = e.view;
    if (button == kRightButton && down) {
        stepOnce(e);
        return true;
    }
    if (button == kLeftButton) {
        SpinOptions start;
        ExactMotion exact{};
        if (down && startFromInset(e.motion, v, x, y, start, &exact)) {
            keepExactMotion(e.motion, start, exact);
            chooseStart(e, start, "L chosen on the sphere");
            v.dragging = false;
            return true;
        }
        v.dragging = down;
        v.dragX = x;
        v.dragY = y;
        return false;
    }
    if ((button == kWheelUp || button == kWheelDown) && down) {
        double nearest = 0.0;
        double farthest = 0.0;
        distanceLimits(e.motion, nearest, farthest);
        v.distance =
            std::clamp(button == kWheelUp ? v.distance / 1.1 : v.distance * 1.1, nearest, farthest);
        return true;
    }
    return false;
}

bool pointerDrag(Explorer& e, int x, int y) {
    View& v = e.view;
    if (!v.dragging) {
        return false;
    }
    v.yaw -= 0.4 * (x - v.dragX);
    v.pitch = std::clamp(v.pitch + 0.4 * (y - v.dragY), -89.0, 89.0);
    v.dragX = x;
    v.dragY = y;
    return true;
}
