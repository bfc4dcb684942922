#pragma once
// Reading the fields of one level-file entry, with the defaults a prefab gives. Errors name the
// file, the entry and the field (engine::JsonError).
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/storage/json_field.h"

namespace game {

// [x, y].
engine::Vec2 ReadVector2(const engine::JsonField& field);
engine::Vec2 OptionalVector2(const engine::JsonField& entry, std::string_view name,
                             engine::Vec2 fallback);
// [width, height], both above 0.
engine::Vec2 OptionalSize(const engine::JsonField& entry, engine::Vec2 fallback);
float OptionalFloat(const engine::JsonField& entry, std::string_view name, float fallback);
engine::Color OptionalColour(const engine::JsonField& entry, std::string_view name,
                             engine::Color fallback);
std::string OptionalText(const engine::JsonField& entry, std::string_view name,
                         std::string fallback);

}  // namespace game
