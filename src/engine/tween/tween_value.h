/*
 * Packs an animated value into four floats and unpacks it again. Each traits specialisation ties
 * one type to its kind tag and its two conversions, so a tween can be stored and blended without
 * knowing the type. Channels a type lacks are written as 0 and not read back.
 */
#pragma once
// The value kinds a tween can animate, carried in one fixed-size form so the scheduler keeps no
// per-type code: float, Vec2, Vec3, Color (lerped per channel) and Quat (slerped).
#include <type_traits>

#include "engine/core/math.h"

namespace engine {

enum class TweenValueKind { Float, Vec2, Vec3, Color, Quat };

struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

template <class V>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind kind = TweenValueKind::Float;
    static TweenValue To(float x) { return {{x, 0, 0, 0}}; }
    static float From(const TweenValue& t) { return t.v[0]; }
};
template <>
struct TweenValueTraits<Vec2> {
    static constexpr TweenValueKind kind = TweenValueKind::Vec2;
    static TweenValue To(const Vec2& x) { return {{x.x, x.y, 0, 0}}; }
    static Vec2 From(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};
template <>
struct TweenValueTraits<Vec3> {
    static constexpr TweenValueKind kind = TweenValueKind::Vec3;
    static TweenValue To(const Vec3& x) { return {{x.x, x.y, x.z, 0}}; }
    static Vec3 From(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
};
template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind kind = TweenValueKind::Color;
    static TweenValue To(const Color& x) { return {{x.r, x.g, x.b, x.a}}; }
    static Color From(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};
template <>
struct TweenValueTraits<Quat> {
    static constexpr TweenValueKind kind = TweenValueKind::Quat;
    static TweenValue To(const Quat& q) { return {{q.x, q.y, q.z, q.w}}; }
    // The constructor takes w first while the array keeps it last, so v[3] leads here.
    static Quat From(const TweenValue& t) { return Quat(t.v[3], t.v[0], t.v[1], t.v[2]); }
};

// The primary template is only declared, so a type without a specialisation, such as int here, is
// turned away at the call. References and const are stripped first.
template <class V>
concept TweenableValue = requires {
    TweenValueTraits<std::remove_cvref_t<V>>::kind;
};

}  // namespace engine
