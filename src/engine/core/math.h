#pragma once
// Vector and colour types shared by every engine module.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA colour, components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // From 0xRRGGBB (alpha 1).
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    static Color Lerp(const Color& a, const Color& b, float t);
    friend bool operator==(const Color&, const Color&) = default;
};

// Euler angles in degrees, applied z first, then x, then y (the 2D-friendly order: a level
// turned 180 degrees about y keeps its z spin but mirrors x).
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);

// Wraps an angle in degrees to [0, 360).
float WrapDegrees(float degrees);

}  // namespace engine
