// How the explorer is seen: the camera, the window's size, what is shown,
// and the GL drawing of the scene and the inset. Nothing here opens a
// window or reads input; the shells do, and call these.
#pragma once

#include "motion.h"

struct View {
    double yaw = 31.0;      // degrees about the scene's y axis; the window program's
    double pitch = 34.4;    // camera looks from (3, 4, 5): degrees above the horizontal
    double distance = 0.0;  // from the centre
    int width = 0;
    int height = 0;
    int sceneLeft = 0;  // pixels left of the scene, kept for the readouts (the desktop's column)
    int dragX = 0;
    int dragY = 0;
    bool dragging = false;
    bool ghost = true;          // the exact attitude's outline shown
    bool construction = false;  // Poinsot's construction in the main view instead of the box
    double boxYaw = 31.0;       // the camera's yaw and pitch on the box, kept while the
    double boxPitch = 34.4;     // construction is seen from beside its plane
    bool bigInset = false;      // the inset a third of the picture's height, not a quarter
};

// The camera stands back as far from the box of m as the window program's
// camera from its own.
void frameTheBox(View& v, const Motion& m);
// How near the camera may come to the box and how far it may go: as near
// and as far as for the window program's box, scaled with the box.
void distanceLimits(const Motion& m, double& nearest, double& farthest);

// scene.cpp: the scene under the camera, in the window right of sceneLeft.
void drawScene(const Motion& e, const View& v);
// A solid arrow from the origin to `tip` in the current colour, `thickness`
// thick.
void drawArrow(const double tip[3], double thickness);
// Two unit vectors across the unit vector d, and across each other.
void across(const double d[3], double u[3], double v[3]);

// inset.cpp: Poinsot's picture in a square viewport, seen from here.
constexpr double kInsetEye[3] = {3.0, 2.2, 4.0};
// The viewport, the projection and the camera of the inset.
void setInsetView(int x, int y, int size);
// Its background and the curves, which change only with the start.
void drawInsetPicture(const Motion& m, int x, int y, int size);
// Where L is now, with the inset's view set.
void drawInsetMarker(const Motion& m);

// inset_labels.cpp: text in seven-segment strokes (digits, I, e, +, -, .,
// =), `h` pixels high, from (x, y), between glBegin(GL_LINES) and glEnd;
// and the principal axes' names and moments in the inset.
void drawStrokeText(const char* text, double x, double y, double h);
double strokeAdvance(char c, double h);
struct InsetLabel {
    char text[32];  // "I1=5": the axis's rank among the moments, and its moment
    double u, v;    // where the inset shows its tip, as insetProjection gives it
};
// The three labels, by body axis; how many.
int insetLabels(const Motion& m, InsetLabel labels[3]);
// Where each goes in an inset `size` pixels square, from its lower left
// corner: centred on its tip, inside the inset, and moved up or down clear
// of the others where they would overlap.
struct LabelPlace {
    double x, y, width, height;
};
void placeInsetLabels(const InsetLabel labels[3], int size, LabelPlace places[3]);
// Draws them over the inset's picture, `size` pixels square.
void drawInsetLabels(const Motion& m, int size);

// flip_strip.cpp: the middle axis's share of L over the last 40 time units
// of the record, in a strip of the window from (x, y), pixels from the
// lower left: its ground (the lines at +-1, 0 and the flip's rule, and
// their numbers), which stays as it is while the size does, and the curve
// with its ticks, drawn over the ground in every frame.
void drawFlipStripGround(int x, int y, int width, int height);
void drawFlipStripCurve(const Motion& e, int x, int y, int width, int height);

// poinsot_view.cpp: turns the camera to look along the invariable plane,
// 11 degrees above it on L's side, from as near the direction it looked
// from as it can: the ellipsoid is seen touching the plane at omega's tip.
void viewAlongThePlane(View& v, const Motion& m);
// Poinsot's construction, in the main view: the
// ellipsoid turned with the body, the plane, the herpolhode, the polhode,
// L and omega, under the scene's camera.
void drawPoinsotConstruction(const Motion& e, double thickness);

// sphere_chooser.cpp: the inset as a chooser of L's direction.
// The inset's side in pixels: a quarter of the window's shorter side, or
// a third of it when enlarged.
int insetSide(const View& v);
// Where the inset's camera shows point p of the body's axes: -1 to 1 across
// the inset, left to right (u) and bottom to top (v).
void insetProjection(const double p[3], double& u, double& v);
// The start with L along the direction of the inset's sphere under window
// pixel (x, y), rows from the top, as large as it was; false off the sphere
// or where the start is refused. Its exact motion in `exact` when asked for.
bool startFromInset(const Motion& m, const View& view, int x, int y, SpinOptions& chosen,
                    ExactMotion* exact = nullptr);
