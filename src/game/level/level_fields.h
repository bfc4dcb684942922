#pragma once
// Reading the fields of one level-file entry, with the defaults a prefab gives. Errors name the
// file, the entry and the field (engine::JsonError).
//
// Every number is bounded to what a level can hold before it reaches the physics world, which
// misbehaves from a size of about 1e10, aborts at 1e19 and leaves out any shape with a side of
// 0.005 or less. A prefab gives each number it reads the range that makes sense for it
// (OptionalFloat(entry, "speed", 1, {0.1f, 10})); whatever it leaves unbounded still has to lie
// within the level's extent, which the loader checks for every number of every entry.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/storage/json_field.h"

namespace game {

// How far from the level's origin anything may lie, along either axis, in units. Beyond 32768 a
// float steps by 0.004 or more, close to the physics world's tolerance of 0.005.
inline constexpr float kLevelExtent = 30000;
// The sides of anything with a size.
inline constexpr float kMinSide = 0.01f;
inline constexpr float kMaxSide = kLevelExtent;

// The closed range a number must lie in.
struct FieldRange {
    float min = -kLevelExtent;
    float max = kLevelExtent;
};

// A number in `range`.
float ReadFloat(const engine::JsonField& field, FieldRange range);
// [x, y], both in `range`.
engine::Vec2 ReadVector2(const engine::JsonField& field, FieldRange range = {});
engine::Vec2 OptionalVector2(const engine::JsonField& entry, std::string_view name,
                             engine::Vec2 fallback, FieldRange range = {});
// [width, height], both from kMinSide to kMaxSide.
engine::Vec2 OptionalSize(const engine::JsonField& entry, engine::Vec2 fallback);
float OptionalFloat(const engine::JsonField& entry, std::string_view name, float fallback,
                    FieldRange range = {});
engine::Color OptionalColour(const engine::JsonField& entry, std::string_view name,
                             engine::Color fallback);
// Text of at most `maxCharacters` characters.
std::string OptionalText(const engine::JsonField& entry, std::string_view name,
                         std::string fallback, std::size_t maxCharacters);
bool OptionalBool(const engine::JsonField& entry, std::string_view name, bool fallback);

// Refuses any member of `object` not in `known`, as a typo ("unknown field (known: a, b)").
void RequireKnownFields(const engine::JsonField& object, const std::vector<std::string>& known);
// Refuses any number anywhere in `value` outside the level's extent.
void RequireNumbersWithinLevel(const engine::JsonField& value);

}  // namespace game
