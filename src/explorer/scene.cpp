// The explorer's scene under its camera: the box in its integrated
// attitude, each face its own colour, with the scene axes, the fixed angular
// momentum, omega, the trail of the middle axis's tip and the exact
// attitude's outline; or Poinsot's construction in its place.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "exact_attitude.h"
#include "look.h"
#include "palette.h"
#include "view.h"

namespace {

// The column-major matrix of the rotation q.
void rotationMatrix(const Quaternion& q, double m[16]) {
    const double w = q.w;
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            m[column * 4 + row] = row < 3 && column < 3 ? r[row][column] : (row == column ? 1 : 0);
        }
    }
}

// Whether the face of the box in attitude q whose outward normal is `sign`
// along body axis `axis` faces the camera at `eye`.
bool facesEye(const double s[3], const Quaternion& q, int axis, double sign, const double eye[3]) {
    double normal[3] = {0.0, 0.0, 0.0};
    normal[axis] = sign;
    double turned[3];
    rotate(q, normal, turned);
    double facing = 0.0;
    for (int i = 0; i < 3; ++i) {
        facing += turned[i] * (eye[i] - 0.5 * s[axis] * turned[i]);
    }
    return facing > 0.0;
}

// The twelve edges of the unit cube of the box in attitude q: solid where a
// face beside the edge faces the camera, in dashes behind the box.
void drawOutline(const double sides[3], const Quaternion& q, const double eye[3]) {
    constexpr int kDashes = 7;
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        for (const double a : {-0.5, 0.5}) {
            for (const double b : {-0.5, 0.5}) {
                const int first = (axis + 1) % 3;
                const int second = (axis + 2) % 3;
                const bool seen = facesEye(sides, q, first, a > 0 ? 1.0 : -1.0, eye) ||
                                  facesEye(sides, q, second, b > 0 ? 1.0 : -1.0, eye);
                const int pieces = seen ? 1 : 2 * kDashes - 1;
                for (int k = 0; k < pieces; k += 2) {
                    double from[3];
                    double to[3];
                    from[axis] = -0.5 + static_cast<double>(k) / pieces;
                    to[axis] = -0.5 + static_cast<double>(k + 1) / pieces;
                    from[first] = to[first] = a;
                    from[second] = to[second] = b;
                    glVertex3dv(from);
                    glVertex3dv(to);
                }
            }
        }
    }
    glEnd();
}

// The box in attitude q, scaled to its sides.
void placeBody(const double s[3], const Quaternion& q) {
    double m[16];
    rotationMatrix(q, m);
    glMultMatrixd(m);
    glScaled(s[0], s[1], s[2]);
}

// The box in attitude q, unlit, each face shaded by how squarely it faces
// the camera at `eye`: the same at any size, since nothing is scaled but the
// corners.
void drawColouredBody(const double sides[3], const Quaternion& q, const double eye[3]) {
    const double reach = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
    glPushMatrix();
    placeBody(sides, q);
    glBegin(GL_QUADS);
    for (int face = 0; face < 6; ++face) {
        double normal[3];
        rotate(q, boxNormals[face], normal);
        const double facing =
            (normal[0] * eye[0] + normal[1] * eye[1] + normal[2] * eye[2]) / reach;
        const double shade = 0.6 + 0.4 * std::fmax(0.0, facing);
        const Colour& c = kFaceColours[face];
        glColor3ub(static_cast<unsigned char>(std::lround(c.r * shade)),
                   static_cast<unsigned char>(std::lround(c.g * shade)),
                   static_cast<unsigned char>(std::lround(c.b * shade)));
        for (const int corner : boxFaces[face]) {
            glVertex3dv(boxVertices[corner]);
        }
    }
    glEnd();
    glPopMatrix();
}

}  // namespace

void drawScene(const Motion& e, const View& v) {
    const int left = std::clamp(v.sceneLeft, 0, std::max(v.width - 1, 0));
    // Clear of the enlarged inset: the scene ends where the inset begins, so
    // that neither the box nor an arrow ever lies behind it.
    const int right =
        v.bigInset && insetSide(v) >= 8 ? std::max(left + 1, v.width - insetSide(v)) : v.width;
    glViewport(left, 0, right - left, v.height);
    // The scene scaled with the box: the camera's distance, the near and
    // far planes, the axes and the lights.
    const double scale = sceneScale(e);
    // The window program's 30 degrees from top to bottom; in a viewport
    // narrower than 0.7 of its height (a small window beside the readouts'
    // column) the field widens so that its width still spans what 0.7 of
    // the height would, and the box in any attitude stays in view.
    const double aspect = static_cast<double>(right - left) / std::fmax(v.height, 1);
    double halfTan = std::tan(15.0 * M_PI / 180.0) * std::fmax(1.0, 0.7 / aspect);
    // Beside the enlarged inset the scene is narrow: there the field widens
    // until the arrows, which reach 0.85 of the box's diagonal from the
    // centre (a little more with their heads), are seen whole across it. A
    // sphere of radius r seen from d spans r / sqrt(d^2 - r^2) either way.
    const double arrows = 0.87 * e.size;
    if (v.bigInset && v.distance > 1.01 * arrows) {
        const double spans = arrows / std::sqrt(v.distance * v.distance - arrows * arrows);
        halfTan = std::fmax(halfTan, spans / std::fmin(aspect, 1.0));
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(2.0 * std::atan(halfTan) * 180.0 / M_PI, aspect, scale, 100.0 * scale);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double yaw = v.yaw * M_PI / 180.0;
    const double pitch = v.pitch * M_PI / 180.0;
    const double eye[3] = {v.distance * std::cos(pitch) * std::sin(yaw),
                           v.distance * std::sin(pitch),
                           v.distance * std::cos(pitch) * std::cos(yaw)};
    gluLookAt(eye[0], eye[1], eye[2], 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    // The lights are placed before anything is drawn, and the axes are lit
    // with the current normal, which the box leaves at its last face's,
    // (0, 1, 0): set first, so that every frame's axes, the very first one's
    // and those of a page opened from a link included, are lit by this
    // frame's camera alone.
    // The lights stand as far out as the scene is scaled.
    const auto scaled = static_cast<float>(scale);
    const float place0[4] = {light0Position[0] * scaled, light0Position[1] * scaled,
                             light0Position[2] * scaled, light0Position[3]};
    const float place1[4] = {light1Position[0] * scaled, light1Position[1] * scaled,
                             light1Position[2] * scaled, light1Position[3]};
    glLightfv(GL_LIGHT0, GL_POSITION, place0);
    glLightfv(GL_LIGHT1, GL_POSITION, place1);
    const double lastFaceNormal[3] = {0.0, 1.0, 0.0};
    glNormal3dv(lastFaceNormal);
    drawAxes(10.0 * scale);

    // Unlit from here, in colours given as bytes: a byte's own value reaches
    // the picture on every renderer, where a fraction of 255 could round
    // either way.
    glDisable(GL_LIGHTING);
    const double thickness = 0.004 * v.distance;
    if (v.construction) {
        drawPoinsotConstruction(e, thickness);
        glEnable(GL_LIGHTING);
        return;
    }
    // No side thinner than three pixels at the centre's distance: a needle
    // or a sheet is still seen, in its faces' colours.
    const double pixel = 2.0 * v.distance * halfTan / std::fmax(v.height, 1);
    double sides[3];
    for (int i = 0; i < 3; ++i) {
        sides[i] = std::fmax(e.start.sides[i], 3.0 * pixel);
    }
    drawColouredBody(sides, e.state.q, eye);
    // The trail of the middle axis's tip.
    useColour(kTrailColour);
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < e.trailCount; ++k) {
        glVertex3dv(e.trail[(e.trailStart + k) % kTrailPoints]);
    }
    glEnd();
    // L, fixed in the scene, and omega, turning with the motion: reaching
    // well past the box's corners, clear of the box, and a few
    // pixels thick wherever the camera stands.
    const double reach = 0.85 * e.size;
    double size = std::sqrt(e.momentum[0] * e.momentum[0] + e.momentum[1] * e.momentum[1] +
                            e.momentum[2] * e.momentum[2]);
    if (size > 0.0) {
        const double tip[3] = {reach * e.momentum[0] / size, reach * e.momentum[1] / size,
                               reach * e.momentum[2] / size};
        useColour(kMomentumColour);
        drawArrow(tip, thickness);
    }
    double omega[3];
    rotate(e.state.q, e.state.omega, omega);
    if (e.exact.maxRate > 0.0) {
        for (double& c : omega) {
            c *= reach / e.exact.maxRate;
        }
        useColour(kOmegaColour);
        drawArrow(omega, thickness);
    }
    // The exact attitude's outline, over everything.
    if (v.ghost) {
        double w[3];
        const Quaternion exact = exactStateAt(e.exact, motionTime(e), w);
        glDisable(GL_DEPTH_TEST);
        useColour(kOutlineColour);
        glPushMatrix();
        placeBody(sides, exact);
        drawOutline(sides, exact, eye);
        glPopMatrix();
        glEnable(GL_DEPTH_TEST);
    }
    glEnable(GL_LIGHTING);
}

// Two unit vectors across the unit vector d, and across each other.
void across(const double d[3], double u[3], double v[3]) {
    const double helper[3] = {std::fabs(d[0]) < 0.9 ? 1.0 : 0.0, std::fabs(d[0]) < 0.9 ? 0.0 : 1.0,
                              0.0};
    u[0] = d[1] * helper[2] - d[2] * helper[1];
    u[1] = d[2] * helper[0] - d[0] * helper[2];
    u[2] = d[0] * helper[1] - d[1] * helper[0];
    const double un = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int i = 0; i < 3; ++i) {
        u[i] /= un;
    }
    v[0] = d[1] * u[2] - d[2] * u[1];
    v[1] = d[2] * u[0] - d[0] * u[2];
    v[2] = d[0] * u[1] - d[1] * u[0];
}

// A solid arrow from the origin to `tip`, in the current colour: its axis
// as a line, a shaft and a cone as thick as `thickness` (scene units, so
// that the caller can keep it a few pixels wide at any distance).
void drawArrow(const double tip[3], double thickness) {
    const double length = std::sqrt(tip[0] * tip[0] + tip[1] * tip[1] + tip[2] * tip[2]);
    if (length == 0.0) {
        return;
    }
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3dv(tip);
    glEnd();
    // Two directions across the arrow.
    const double d[3] = {tip[0] / length, tip[1] / length, tip[2] / length};
    double u[3];
    double v[3];
    across(d, u, v);
    const double head = std::fmin(4.0 * thickness, 0.3 * length);
    const double neck = length - head;
    // A point at `along` on the axis, `out` from it in direction `angle`.
    const auto at = [&](double along, double out, double angle) {
        const double c = std::cos(angle) * out;
        const double s = std::sin(angle) * out;
        glVertex3d(d[0] * along + c * u[0] + s * v[0], d[1] * along + c * u[1] + s * v[1],
                   d[2] * along + c * u[2] + s * v[2]);
    };
    constexpr int kSides = 12;
    glDisable(GL_CULL_FACE);
    glBegin(GL_TRIANGLE_STRIP);
    for (int k = 0; k <= kSides; ++k) {
        const double angle = 2.0 * M_PI * k / kSides;
        at(0.0, 0.4 * thickness, angle);
        at(neck, 0.4 * thickness, angle);
    }
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    glVertex3dv(tip);
    for (int k = 0; k <= kSides; ++k) {
        at(neck, 1.3 * thickness, 2.0 * M_PI * k / kSides);
    }
    glEnd();
    glEnable(GL_CULL_FACE);
}

void frameTheBox(View& v, const Motion& m) {
    // The window program's camera stands 7.07 from its box, whose diagonal
    // is 2.34.
    v.distance = 7.07 * sceneScale(m);
}

void distanceLimits(const Motion& m, double& nearest, double& farthest) {
    const double scale = sceneScale(m);
    nearest = 2.0 * scale;
    farthest = 60.0 * scale;
}
