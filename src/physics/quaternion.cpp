// Quaternion arithmetic: the angle between two attitudes (the small
// operations, turns among them, are inline in quaternion.h).
#include "quaternion.h"

#include <cmath>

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
