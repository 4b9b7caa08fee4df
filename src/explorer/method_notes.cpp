// What each integrator keeps of the motion and what it loses, in a line a
// student can read beside the drifts it explains. The quadratic invariants
// are 2E and |L|^2; a method that turns L only by rotations keeps |L|
// exactly, and a symplectic one keeps 2E within a bounded wobble instead of
// letting it drift.
#include <cstring>

#include "motion.h"

namespace {

struct Note {
    const char* name;
    const char* note;
};

const Note kNotes[] = {
    {"rk4", "order 4: 2E and |L| drift slowly, a little each turn"},
    {"euler", "order 1: every step adds to 2E and |L|^2, so the box speeds up"},
    {"engine", "order 1, the gyroscopic term explicit: 2E and |L| grow"},
    {"engine-nogyro",
     "no gyroscopic term: omega never changes, so 2E and |L|^2 stay put, but L turns with the box "
     "and it can never flip"},
    {"midpoint", "order 2, implicit: keeps 2E and |L|^2 (to its solver's tolerance)"},
    {"dmv", "order 2: keeps |L|, and 2E within a small wobble"},
    {"rkmk4", "order 4, L turned by rotations: keeps |L|; 2E drifts slowly"},
    {"dmv4", "order 4: keeps |L|, and 2E within a tiny wobble"},
    {"dmv6", "order 6: keeps |L|, and 2E within a tiny wobble"},
    {"dmv8", "order 8: keeps |L|, and 2E within a tiny wobble"},
    {"engine-implicit", "order 1, the gyroscopic term implicit: stable, but 2E and |L| shrink"},
    {"sr2", "order 2, exact partial flows: keeps |L|, and 2E within a small wobble"},
    {"sr4", "order 4, exact partial flows: keeps |L|, and 2E within a tiny wobble"},
    {"exact", "the closed form itself: keeps everything but rounding"},
};

}  // namespace

const char* methodNote(const Integrator& integrator) {
    for (const Note& n : kNotes) {
        if (std::strcmp(n.name, integrator.name) == 0) {
            return n.note;
        }
    }
    if (std::strncmp(integrator.name, "split", 5) == 0) {
        return "order 2, rotations about one axis at a time: keeps |L|, and 2E within a small "
               "wobble";
    }
    if (std::strstr(integrator.name, "nogyro") != nullptr) {
        return "no gyroscopic term: omega hardly changes, so 2E and |L|^2 stay, but L turns with "
               "the box and it never flips";
    }
    return "a physics engine's own step: the drifts and the gap above tell what it keeps";
}
