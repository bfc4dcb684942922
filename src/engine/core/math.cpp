/*
 * Blends colours and converts rotations between Euler degrees and quaternions. The two conversions
 * assume the same axis order, so they must change together.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
    // Decompose R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; element (row 1, col 2) = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near 90 degrees about x (from about 89.2) both arguments of each atan2 approach zero and the
    // angles become noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace engine
