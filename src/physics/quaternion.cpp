// Quaternion arithmetic: turns and angles (the small operations are inline
// in quaternion.h).
#include "quaternion.h"

#include <cmath>

Quaternion turnAbout(const double axis[3], double angle) {
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (length == 0.0) {
        return {1.0, 0.0, 0.0, 0.0};
    }
    const double s = std::sin(0.5 * angle) / length;
    return {std::cos(0.5 * angle), s * axis[0], s * axis[1], s * axis[2]};
}

// The rotation a* b has half-angle atan2(|vector part|, |w|); both signs of
// a quaternion are the same rotation.
double angleBetween(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = product(conjugate(a), b);
    return 2.0 * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w));
}

double degreesBetween(const Quaternion& a, const Quaternion& b) {
    constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
    return angleBetween(a, b) * kDegreesPerRadian;
}
