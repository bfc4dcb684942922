#include "game/level/level_fields.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A number as a message shows it: in the fewest digits that read back as the same double (a
// value) or float (a bound), so a value refused never reads as the bound ("30000.001", not
// "30000") nor a bound as another number ("0.05", not "0.0500000007"); a huge one, far past
// every bound, in six digits with its exponent.
template <class Number>
std::string Shown(Number v) {
    return std::abs(v) >= 1e6 ? fmt::format("{:.6g}", v) : fmt::format("{}", v);
}

}  // namespace

float ReadFloat(const engine::JsonField& field, FieldRange range) {
    if (!field.value().is_number()) field.Float();  // refused as "expected a number, found ..."
    // Compared as the float the level is built with, so a bound written as it reads ("0.05")
    // is inside.
    const double v = field.value().get<double>();
    const float f = static_cast<float>(v);
    if (!(f >= range.min && f <= range.max))
        field.Fail(fmt::format("expected a number from {} to {}, found {}", Shown(range.min),
                               Shown(range.max), Shown(v)));
    return f;
}

engine::Vec2 ReadVector2(const engine::JsonField& field, FieldRange range) {
    if (!field.value().is_array() || field.value().size() != 2) field.Fail("expected [x, y]");
    const std::vector<engine::JsonField> items = field.Items();
    // Braces evaluate from left to right, so a bad x is reported before a bad y.
    return {ReadFloat(items[0], range), ReadFloat(items[1], range)};
}

engine::Vec2 OptionalVector2(const engine::JsonField& entry, std::string_view name,
                             engine::Vec2 fallback, FieldRange range) {
    const auto field = entry.Optional(name);
    return field ? ReadVector2(*field, range) : fallback;
}

engine::Vec2 OptionalSize(const engine::JsonField& entry, engine::Vec2 fallback) {
    const auto field = entry.Optional("size");
    if (!field) return fallback;
    // Repeats the check of ReadVector2 so that the message speaks of width and height.
    if (!field->value().is_array() || field->value().size() != 2)
        field->Fail("expected [width, height]");
    const std::vector<engine::JsonField> items = field->Items();
    return {ReadFloat(items[0], {kMinSide, kMaxSide}), ReadFloat(items[1], {kMinSide, kMaxSide})};
}

float OptionalFloat(const engine::JsonField& entry, std::string_view name, float fallback,
                    FieldRange range) {
    const auto field = entry.Optional(name);
    return field ? ReadFloat(*field, range) : fallback;
}

engine::Color OptionalColour(const engine::JsonField& entry, std::string_view name,
                             engine::Color fallback) {
    const auto field = entry.Optional(name);
    return field ? field->Colour() : fallback;
}

std::string OptionalText(const engine::JsonField& entry, std::string_view name,
                         std::string fallback, std::size_t maxCharacters) {
    const auto field = entry.Optional(name);
    return field ? field->Text(maxCharacters) : fallback;
}

bool OptionalBool(const engine::JsonField& entry, std::string_view name, bool fallback) {
    const auto field = entry.Optional(name);
    return field ? field->Bool() : fallback;
}

// Stops at the first unknown member. With "name" and "objects" known, a member "object" fails with
// "unknown field (known: name, objects)"; an empty list gets its own wording, as there is nothing
// to join.
void RequireKnownFields(const engine::JsonField& object, const std::vector<std::string>& known) {
    if (!object.value().is_object()) object.Fail("expected an object");
    for (const auto& item : object.value().items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            object[item.key()].Fail(
                known.empty() ? std::string("unknown field (none is taken here)")
                              : fmt::format("unknown field (known: {})", fmt::join(known, ", ")));
}

// Recurses through arrays and objects, so the error names the innermost field: in {"a": [1,
// 40000]} the second item fails, being above 30000. Strings, booleans and nulls pass.
void RequireNumbersWithinLevel(const engine::JsonField& value) {
    const nlohmann::json& v = value.value();
    if (v.is_number()) {
        // The empty braces mean the default range, the level's extent; the number itself is
        // dropped, only a refusal matters.
        ReadFloat(value, {});
    } else if (v.is_array()) {
        for (const engine::JsonField& item : value.Items()) RequireNumbersWithinLevel(item);
    } else if (v.is_object()) {
        for (const auto& item : v.items()) RequireNumbersWithinLevel(value[item.key()]);
    }
}

}  // namespace game
