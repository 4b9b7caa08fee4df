// The explorer's motion, without GL: the box, its start and its integrated
// state beside the exact motion, the trail, the flips, Poinsot's curves and
// the record of samples. The functions take the motion they work on.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "body.h"
#include "exact_motion.h"
#include "flips.h"
#include "rigid_state.h"
#include "spin_options.h"
#include "steppers.h"

// The most points the trail of the middle-moment axis's tip can hold: three
// turns at a hundred points a turn, and room for both ends (trail.cpp).
constexpr int kTrailPoints = 302;
// A polyline of the inset: at most this many points.
constexpr int kCurvePoints = 256;

// The motion's record keeps at most this many samples, the last ones.
constexpr size_t kMostSamples = 50000;

// One sample of the motion: the integrated and the exact omega and attitude,
// the drifts of 2E and |L|^2 relative to the start, and the attitude's error.
struct MotionSample {
    long step;
    double t;
    double omega[3];
    double exact[3];
    double drift2E;
    double driftL2;
    Quaternion attitude;
    Quaternion exactAttitude;
    double attitudeErrorDegrees;
    double middleShare;  // the middle axis's component along L, I_m omega_m / |L|
    int flips;           // the integrated box's flips so far
};

struct Curve {
    int count;
    double points[kCurvePoints][3];
};

// Poinsot's picture in body coordinates, on the unit sphere |L| = 1: worked
// out once for every start (poinsot_curves.cpp).
struct PoinsotPicture {
    Curve polhode;        // where L / |L| goes over one period of omega
    Curve separatrix[2];  // the two great circles through the middle axis
    Curve sphere[3];      // the great circles of the three principal planes
    Curve family[8];      // polhodes of other energies, four and their mirror images
    int familyCount;
    bool hasSeparatrix;  // three different moments only
};

struct Motion {
    // What to show: the body, its spin at t = 0 and the step (options or
    // preset).
    SpinOptions start;
    const char* name = "";  // the preset's name, or "command line"
    int preset = 0;         // the preset shown, 0 to 5, or -1 for a box of one's own
    int lesson = -1;        // the lesson shown (lessons.cpp), 0 to 3, or -1
    int starts = 0;         // how many times the motion was started: the inset changes with it
    // The motion now.
    long steps = 0;                          // steps taken since the start
    Body body{};                             // the body of `start`
    const Integrator* integrator = nullptr;  // the stepper of the box; the window's RK4 when none
    std::shared_ptr<Stepper> stepper;  // the integrator's stepper for this run, none if it refused
    RigidState state{};                // omega and the attitude, as the integrator stepped them
    ExactMotion exact{};               // the closed form from the start
    SpinOptions exactStart;            // the body and spin `exact` and its parts are of
    bool exactKept = false;            // whether there are any
    double startInvariants[2] = {};    // 2E and |L|^2 at t = 0
    double momentum[3] = {};           // L in the scene, fixed
    double size = 0.0;                 // the box's diagonal
    // The tip of the middle-moment axis, in the scene, every trailSpacing of
    // time over the last three turns (trail.cpp): a ring from trailStart.
    double trail[kTrailPoints][3] = {};
    // Omega in the scene at the same times: Poinsot's herpolhode, on the
    // invariable plane omega . L = 2E.
    double herpolhode[kTrailPoints][3] = {};
    double trailTimes[kTrailPoints] = {};  // t of each point
    int trailStart = 0;
    int trailCount = 0;
    double trailSpacing = 0.0;
    double trailDue = 0.0;
    int trailAxis = 1;  // the body axis of the middle moment, the one that flips
    // The flips of the integrated box, by the physics core's rule
    // (flips.cpp): the middle axis's share of L, I_m omega_m / |L|, going
    // from beyond +1/sqrt 2 to beyond -1/sqrt 2 or back. None without a
    // middle axis (middleAxis -1: two moments equal).
    int middleAxis = -1;
    FlipCount flipCount{};
    double lastFlip = 0.0;   // t of the last flip
    double flipGap = 0.0;    // t between the last two flips, or 0
    FlipCount exactFlips{};  // the exact motion's flips, counted at each sample
    PoinsotPicture poinsot{};
    Curve poinsotPolhode{};  // omega in the body over one period of omega
    // The record, by the motion's time (samples.cpp).
    std::deque<MotionSample> samples;
    long samplesDropped = 0;  // how many of the first samples were let go
    double sampleSpacing = 0.0;
    double sampleDue = 0.0;
    bool lost = false;  // the integrator's numbers left the finite ones: no more steps
};

// motion.cpp
// Starts the motion of m.start afresh: t = 0, the identity, the exact
// motion, the invariants, the trail and the inset.
void resetMotion(Motion& m);
// Keeps `exact`, the exact motion of `start`'s body and spin, and what the
// motion draws from it (the invariants, L, the middle axis, Poinsot's
// curves): resetMotion builds them again only for another body or spin,
// so that one start builds its exact motion once.
void keepExactMotion(Motion& m, const SpinOptions& start, const ExactMotion& exact);
// One step of omega and the attitude, and the trail.
void stepMotion(Motion& m);
// The middle-moment axis's component along L for this omega: +1 or -1
// when the body spins about that axis, either way; 0 for a body with no
// middle axis.
double middleShareOf(const Motion& m, const double omega[3]);
// How far the integrated invariants have drifted from the start's,
// relative to them: 2E and |L|^2.
struct Drifts {
    double twiceEnergy;
    double momentumSquared;
};
Drifts driftsNow(const Motion& m);
// How far the integrated attitude is from the exact one now, in degrees.
double attitudeGapDegrees(const Motion& m);
// How much larger the scene is drawn than the window program's: the box's
// diagonal over that box's, 2.34.
double sceneScale(const Motion& m);

// motion_time.cpp
// The model's time, n h.
double motionTime(const Motion& m);
// A turn: 2 pi over the fastest |omega| of the motion, or 1 at rest.
double turnTime(const Motion& m);
// True when the step now reaches `due`, by the motion's time and half a
// step early; then sets `due` a whole number of spacings on, after now.
bool dueNow(const Motion& m, double spacing, double& due);

// trail.cpp: the middle axis's tip and the herpolhode over the last three
// turns.
// Empties the trail and takes its first point, at the start.
void restartTrail(Motion& m);
// Takes a point if a step has reached the next one's time, and lets go of
// the points more than three turns old.
void trailIfDue(Motion& m);

// motion_stepper.cpp: the one place the explorer meets an integrator.
// Readies m.integrator (the window program's RK4 when none is chosen) for
// the body, the step and the start of m.
void prepareStepper(Motion& m);
// One step of m.state by the prepared stepper; false when it refused the run.
bool stepState(Motion& m);
// The integrator after m's in the table, the first after the last.
const Integrator* integratorAfter(const Integrator* integrator);

// samples.cpp: the motion's record.
// Samples the motion now.
void recordSample(Motion& e);
// Empties the record and takes its first sample, at the start.
void restartSamples(Motion& e);
// Samples the motion if a step has reached the next sample's time.
void sampleIfDue(Motion& e);
// The record as CSV, with the trace tool's column names.
std::string samplesCsv(const Motion& m);

// method_notes.cpp: what the integrator keeps of the motion and what it
// loses, in one line.
const char* methodNote(const Integrator& integrator);

// presets.cpp: the six starts of keys 1 to 6.
int presetCount();
// What preset `index` shows, in a few words.
const char* presetName(int index);
// Sets m.start, m.name and m.preset from preset `index` (0 to 5).
void applyPreset(Motion& m, int index);

// poinsot_curves.cpp
PoinsotPicture poinsotPictureOf(const ExactMotion& motion);

// poinsot_view.cpp: the invariable plane: its unit normal along L and its
// distance 2E / |L| from the centre, in units of omega.
void invariablePlane(const Motion& e, double normal[3], double& distance);

// cones.cpp: a symmetric top's two cones of omega, in the scene: the body
// cone about the symmetry axis (the way omega leans along it), turned with
// the body, and the space cone about L. False, leaving both, unless two
// moments are equal and omega is not along an axis.
struct Cone {
    double axis[3];    // unit
    double halfAngle;  // radians
};
bool symmetricCones(const Motion& m, Cone& body, Cone& space);

// explorer_start.cpp: chooses the step when none was given; then "" if the
// explorer may show `start`, else the one line that refuses it, in the words
// of the command line. The start's exact motion, built for that, in
// `exact` when asked for (for keepExactMotion).
std::string prepareExplorerStart(SpinOptions& start, const Integrator* integrator = nullptr,
                                 ExactMotion* exact = nullptr);
