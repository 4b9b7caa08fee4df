// A lesson in four clicks: one box, the 1 x 2 x 3 (moments 13, 10, 5 about
// axes 1, 2, 3), spun near each of its axes and then as some game engines
// step it. Near the largest or the smallest moment's axis L's polhode
// circles that axis and the box wobbles; near the middle axis the polhode
// runs beside the separatrices from one end of that axis to the other and
// the box turns over; a step without the gyroscopic term never changes
// omega, so the same start never flips.
#include "explorer.h"
#include "integrator_table.h"

namespace {

struct Lesson {
    const char* name;
    const char* sentence;
    double omega[3];
    const char* integrator;
};

const Lesson kLessons[] = {
    {"lesson 1 of 4: about the largest moment's axis",
     "spun near axis 1 (x, the largest moment's, along the shortest side), the box only wobbles: "
     "its polhode (blue, on the sphere) circles that axis and never comes near the others",
     {1.0, 0.05, 0.05},
     "rk4"},
    {"lesson 2 of 4: about the smallest moment's axis",
     "spun near axis 3 (z, the smallest moment's, along the longest side), it only wobbles too: "
     "its polhode circles that axis",
     {0.05, 0.05, 1.0},
     "rk4"},
    {"lesson 3 of 4: about the middle axis",
     "spun near axis 2 (y, the middle moment's), it flips: its polhode runs beside the "
     "separatrices (red) from one end of that axis to the other, and the box turns over and back",
     {0.05, 1.0, 0.05},
     "rk4"},
    {"lesson 4 of 4: the middle axis, stepped without the gyroscopic term",
     "the same spin stepped as some game engines step it, without the gyroscopic term: omega never "
     "changes, so the box never flips, while the exact box (blue outline) does",
     {0.05, 1.0, 0.05},
     "engine-nogyro"},
};

}  // namespace

int lessonCount() { return static_cast<int>(sizeof kLessons / sizeof kLessons[0]); }

const char* lessonSentence(int index) { return kLessons[index].sentence; }

void chooseLesson(Explorer& e, int index) {
    const Lesson& lesson = kLessons[index];
    SpinOptions start;
    const double sides[3] = {1.0, 2.0, 3.0};
    for (int i = 0; i < 3; ++i) {
        start.sides[i] = sides[i];
        start.omega[i] = lesson.omega[i];
    }
    const Integrator* integrator = findIntegrator(lesson.integrator);
    ExactMotion exact{};
    if (integrator == nullptr || !prepareExplorerStart(start, integrator, &exact).empty()) {
        return;  // a build without this method
    }
    e.motion.integrator = integrator;
    keepExactMotion(e.motion, start, exact);
    chooseStart(e, start, lesson.name);
    e.motion.lesson = index;
    runMotion(e);
}

void nextLesson(Explorer& e) { chooseLesson(e, (e.motion.lesson + 1) % lessonCount()); }
