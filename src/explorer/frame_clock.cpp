// The clock the desktop's frames read. Normally the steady clock. With
// SPINNING_BOX_FRAME_MS set to a number of milliseconds, every frame comes
// that long after the one before, whatever time really passed: a run under
// an instruction counter, many times slower than the real one, then takes
// the same steps and redraws the readouts as often as a real run at that
// frame rate would.
#include <cstdlib>

#include "desktop_shell.h"

namespace {

// Seconds a frame, or 0 for the steady clock.
double fixedFrameSeconds() {
    const char* text = std::getenv("SPINNING_BOX_FRAME_MS");
    if (text == nullptr) {
        return 0.0;
    }
    const double ms = std::strtod(text, nullptr);
    return ms > 0.0 ? ms / 1000.0 : 0.0;
}

}  // namespace

double frameClock(const Run& run) {
    static const double fixed = fixedFrameSeconds();
    if (fixed == 0.0) {
        return clockSeconds();
    }
    return run.lastClock + fixed;
}
