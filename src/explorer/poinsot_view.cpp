// Poinsot's construction, in the main view instead of the box (key p): the
// energy ellipsoid w^T I w = 2E, fixed in the body, so turned with it, with
// semi-axes sqrt(2E / I_i); the invariable plane, perpendicular to L at
// distance 2E / |L| from the centre, which the ellipsoid touches at omega
// (there the ellipsoid's normal, I omega = L, is the plane's, and
// omega . L = 2E). The ellipsoid rolls on the plane without slipping, since
// the contact point lies on the axis of rotation; it traces the polhode on
// the ellipsoid and the herpolhode on the plane. For a symmetric top both are
// circles, the rims of the body and space cones (cones.cpp), drawn too.
// Seen first from beside the plane, a little above it, so that the
// ellipsoid is seen touching it at omega's tip.
// Everything is in units of
// omega, scaled so that the ellipsoid's longest semi-axis is 0.55 of the
// box's diagonal.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "exact_attitude.h"
#include "palette.h"
#include "view.h"

namespace {

constexpr int kRing = 96;

// The ellipse of the ellipsoid in the body plane of axes a and b, turned by
// q and scaled by k.
void drawEllipse(const Quaternion& q, const double semi[3], int a, int b, double k) {
    glBegin(GL_LINE_LOOP);
    for (int n = 0; n < kRing; ++n) {
        const double angle = 2.0 * M_PI * n / kRing;
        double body[3] = {0.0, 0.0, 0.0};
        body[a] = k * semi[a] * std::cos(angle);
        body[b] = k * semi[b] * std::sin(angle);
        double scene[3];
        rotate(q, body, scene);
        glVertex3dv(scene);
    }
    glEnd();
}

// A cone from the centre about `c.axis`, its generators `length` long: a
// ring at its rim and every fourth generator.
void drawCone(const Cone& c, double length) {
    double u[3];
    double v[3];
    across(c.axis, u, v);
    const double along = length * std::cos(c.halfAngle);
    const double out = length * std::sin(c.halfAngle);
    double rim[kRing][3];
    for (int n = 0; n < kRing; ++n) {
        const double angle = 2.0 * M_PI * n / kRing;
        for (int i = 0; i < 3; ++i) {
            rim[n][i] = along * c.axis[i] + out * (std::cos(angle) * u[i] + std::sin(angle) * v[i]);
        }
    }
    glBegin(GL_LINE_LOOP);
    for (const auto& p : rim) {
        glVertex3dv(p);
    }
    glEnd();
    glBegin(GL_LINES);
    for (int n = 0; n < kRing; n += 4) {
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3dv(rim[n]);
    }
    glEnd();
}

}  // namespace

void invariablePlane(const Motion& e, double normal[3], double& distance) {
    const double size = std::sqrt(e.startInvariants[1]);
    for (int i = 0; i < 3; ++i) {
        normal[i] = size > 0.0 ? e.momentum[i] / size : 0.0;
    }
    distance = size > 0.0 ? e.startInvariants[0] / size : 0.0;
}

void viewAlongThePlane(View& v, const Motion& m) {
    // The eye's direction: the box view's, with its part along L's normal
    // taken out, then tipped 11 degrees to L's side, where the plane faces.
    double n[3];
    double distance = 0.0;
    invariablePlane(m, n, distance);
    const double yaw = v.yaw * M_PI / 180.0;
    const double pitch = v.pitch * M_PI / 180.0;
    double eye[3] = {std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                     std::cos(pitch) * std::cos(yaw)};
    const double along = eye[0] * n[0] + eye[1] * n[1] + eye[2] * n[2];
    double flat[3];
    for (int i = 0; i < 3; ++i) {
        flat[i] = eye[i] - along * n[i];
    }
    double size = std::sqrt(flat[0] * flat[0] + flat[1] * flat[1] + flat[2] * flat[2]);
    if (size < 1e-6) {  // looking along L: any direction across it
        double other[3];
        across(n, flat, other);
        size = 1.0;
    }
    const double tip = 11.0 * M_PI / 180.0;
    for (int i = 0; i < 3; ++i) {
        eye[i] = std::cos(tip) * flat[i] / size + std::sin(tip) * n[i];
    }
    v.yaw = std::atan2(eye[0], eye[2]) * 180.0 / M_PI;
    v.pitch = std::clamp(std::asin(std::clamp(eye[1], -1.0, 1.0)) * 180.0 / M_PI, -89.0, 89.0);
}

void drawPoinsotConstruction(const Motion& e, double thickness) {
    if (e.exact.maxRate <= 0.0) {
        return;
    }
    double moments[3];
    momentsOf(e.exact, moments);
    double semi[3];
    for (int i = 0; i < 3; ++i) {
        semi[i] = std::sqrt(e.startInvariants[0] / moments[i]);
    }
    const double longest = std::fmax(semi[0], std::fmax(semi[1], semi[2]));
    const double k = 0.55 * e.size / longest;
    // The ellipsoid: its three principal ellipses in brown, a colour of its
    // own (the faces', the axes', L's, omega's and the curves' are others).
    const Quaternion& q = e.state.q;
    useColour(kEllipsoidColour);
    for (int axis = 0; axis < 3; ++axis) {
        drawEllipse(q, semi, (axis + 1) % 3, (axis + 2) % 3, k);
    }
    // The invariable plane: a square grid about the foot of L.
    double normal[3];
    double distance = 0.0;
    invariablePlane(e, normal, distance);
    double u[3];
    double v[3];
    across(normal, u, v);
    const double reach = k * longest;
    useColour(kPlaneColour);
    glBegin(GL_LINES);
    for (int line = -6; line <= 6; ++line) {
        const double across = reach * line / 6.0;
        for (int i = 0; i < 2; ++i) {
            const double* along = i == 0 ? u : v;
            const double* side = i == 0 ? v : u;
            for (const double end : {-reach, reach}) {
                glVertex3d(k * distance * normal[0] + across * side[0] + end * along[0],
                           k * distance * normal[1] + across * side[1] + end * along[1],
                           k * distance * normal[2] + across * side[2] + end * along[2]);
            }
        }
    }
    glEnd();
    // The herpolhode on the plane: omega's tip in the scene.
    useColour(kHerpolhodeColour);
    glBegin(GL_LINE_STRIP);
    for (int n = 0; n < e.trailCount; ++n) {
        const double* p = e.herpolhode[(e.trailStart + n) % kTrailPoints];
        glVertex3d(k * p[0], k * p[1], k * p[2]);
    }
    glEnd();
    // The polhode on the ellipsoid: omega's path in the body over a period,
    // turned with the body.
    if (e.poinsotPolhode.count > 1) {
        useColour(kPolhodeColour);
        glBegin(GL_LINE_STRIP);
        for (int n = 0; n < e.poinsotPolhode.count; ++n) {
            double scene[3];
            rotate(q, e.poinsotPolhode.points[n], scene);
            glVertex3d(k * scene[0], k * scene[1], k * scene[2]);
        }
        glEnd();
    }
    // A symmetric top's cones: the body cone, whose rim is the polhode,
    // rolling on the space cone, whose rim is the herpolhode.
    Cone body{};
    Cone space{};
    if (symmetricCones(e, body, space)) {
        const double length = k * std::sqrt(e.state.omega[0] * e.state.omega[0] +
                                            e.state.omega[1] * e.state.omega[1] +
                                            e.state.omega[2] * e.state.omega[2]);
        // Each in a paler shade of its rim's curve.
        useColour(kBodyConeColour);
        drawCone(body, length);
        useColour(kSpaceConeColour);
        drawCone(space, length);
    }
    // L along the plane's normal, and omega to the point of contact.
    double omega[3];
    rotate(q, e.state.omega, omega);
    const double tipL[3] = {1.3 * k * distance * normal[0], 1.3 * k * distance * normal[1],
                            1.3 * k * distance * normal[2]};
    useColour(kMomentumColour);
    drawArrow(tipL, thickness);
    for (double& c : omega) {
        c *= k;
    }
    useColour(kOmegaColour);
    drawArrow(omega, thickness);
}
