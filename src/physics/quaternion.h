// Quaternions for attitudes: a unit quaternion is a rotation.
#pragma once

#include <cmath>

// A quaternion w + x i + y j + z k.
struct Quaternion {
    double w;
    double x;
    double y;
    double z;
};

// The small operations are defined here, inline, so that the steps that
// use them at every stage compile to straight arithmetic.

// The Hamilton product a b: the rotation b, then a.
inline Quaternion product(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// w - x i - y j - z k: for a unit quaternion, the inverse rotation.
inline Quaternion conjugate(const Quaternion& q) { return {q.w, -q.x, -q.y, -q.z}; }

// The rotation by `angle` radians about `axis` (any length; none for a zero
// axis), right-handed.
inline Quaternion turnAbout(const double axis[3], double angle) {
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (length == 0.0) {
        return {1.0, 0.0, 0.0, 0.0};
    }
    const double s = std::sin(0.5 * angle) / length;
    return {std::cos(0.5 * angle), s * axis[0], s * axis[1], s * axis[2]};
}

// q divided by its norm.
inline Quaternion normalized(const Quaternion& q) {
    const double norm = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w / norm, q.x / norm, q.y / norm, q.z / norm};
}

// The image of the vector v under the rotation q:
// v + 2 w (u x v) + 2 u x (u x v), with u the vector part of q.
inline void rotate(const Quaternion& q, const double v[3], double out[3]) {
    const double u[3] = {q.x, q.y, q.z};
    const double t[3] = {2.0 * (u[1] * v[2] - u[2] * v[1]), 2.0 * (u[2] * v[0] - u[0] * v[2]),
                         2.0 * (u[0] * v[1] - u[1] * v[0])};
    out[0] = v[0] + q.w * t[0] + (u[1] * t[2] - u[2] * t[1]);
    out[1] = v[1] + q.w * t[1] + (u[2] * t[0] - u[0] * t[2]);
    out[2] = v[2] + q.w * t[2] + (u[0] * t[1] - u[1] * t[0]);
}

// The angle, in radians from 0 to pi, of the rotation that takes a to b.
double angleBetween(const Quaternion& a, const Quaternion& b);
// The same angle in degrees, from 0 to 180: the attitude gap that the trace
// tool's CSV, the judge, the explorer's readouts and its page report.
double degreesBetween(const Quaternion& a, const Quaternion& b);
