#include "game/level/level_fields.h"

namespace game {

engine::Vec2 ReadVector2(const engine::JsonField& field) {
    if (!field.value().is_array() || field.value().size() != 2) field.Fail("expected [x, y]");
    const std::vector<engine::JsonField> items = field.Items();
    return {items[0].Float(), items[1].Float()};
}

engine::Vec2 OptionalVector2(const engine::JsonField& entry, std::string_view name,
                             engine::Vec2 fallback) {
    const auto field = entry.Optional(name);
    return field ? ReadVector2(*field) : fallback;
}

engine::Vec2 OptionalSize(const engine::JsonField& entry, engine::Vec2 fallback) {
    const auto field = entry.Optional("size");
    if (!field) return fallback;
    const engine::Vec2 size = ReadVector2(*field);
    if (size.x <= 0 || size.y <= 0) field->Fail("expected a width and height above 0");
    return size;
}

float OptionalFloat(const engine::JsonField& entry, std::string_view name, float fallback) {
    const auto field = entry.Optional(name);
    return field ? field->Float() : fallback;
}

engine::Color OptionalColour(const engine::JsonField& entry, std::string_view name,
                             engine::Color fallback) {
    const auto field = entry.Optional(name);
    return field ? field->Colour() : fallback;
}

std::string OptionalText(const engine::JsonField& entry, std::string_view name,
                         std::string fallback) {
    const auto field = entry.Optional(name);
    return field ? field->Text() : fallback;
}

}  // namespace game
