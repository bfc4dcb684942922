#include "engine/storage/json_field.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

namespace {

std::string_view Found(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "text";
        case nlohmann::json::value_t::boolean:
            return "true/false";
        case nlohmann::json::value_t::number_float:
            return "a fractional number";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        default:
            return "something else";
    }
}

}  // namespace

JsonField::JsonField(std::string file, const nlohmann::json& value)
    : JsonField(std::move(file), &value, "") {}

JsonField::JsonField(std::string file, const nlohmann::json* value, std::string path)
    : file_(std::move(file)), value_(value), path_(std::move(path)) {}

nlohmann::json JsonField::ParseFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonError(path.string() + ": cannot be read (missing file?)");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(path.string() + ": not valid JSON (" + e.what() + ")");
    }
}

void JsonField::Fail(std::string_view what) const {
    throw JsonError(file_ + ": " + (path_.empty() ? std::string("(document)") : path_) + ": " +
                    std::string(what));
}

void JsonField::Expected(std::string_view what) const {
    Fail("expected " + std::string(what) + ", found " + std::string(Found(*value_)));
}

bool JsonField::Has(std::string_view name) const {
    return value_->is_object() && value_->contains(name);
}

JsonField JsonField::operator[](std::string_view name) const {
    if (!value_->is_object()) Expected("an object");
    auto it = value_->find(name);
    const std::string path = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    if (it == value_->end()) JsonField(file_, value_, path).Fail("missing");
    return JsonField(file_, &*it, path);
}

std::optional<JsonField> JsonField::Optional(std::string_view name) const {
    if (!Has(name)) {
        if (!value_->is_object()) Expected("an object");
        return std::nullopt;
    }
    return (*this)[name];
}

std::vector<JsonField> JsonField::Items() const {
    if (!value_->is_array()) Expected("an array");
    std::vector<JsonField> items;
    items.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i)
        items.push_back(JsonField(file_, &(*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    return items;
}

std::int32_t JsonField::Int() const {
    // is_number_integer() covers both signed and unsigned whole numbers.
    if (!value_->is_number_integer()) Expected("a whole number");
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const bool fits =
        value_->is_number_unsigned()
            ? value_->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
            : value_->get<std::int64_t>() >= kMin && value_->get<std::int64_t>() <= kMax;
    if (!fits) Fail("expected a 32-bit whole number, found " + value_->dump());
    return value_->get<std::int32_t>();
}

float JsonField::Float() const {
    if (!value_->is_number()) Expected("a number");
    const double d = value_->get<double>();
    if (!std::isfinite(static_cast<float>(d))) Fail("expected a number that fits in a float");
    return static_cast<float>(d);
}

bool JsonField::Bool() const {
    if (!value_->is_boolean()) Expected("true or false");
    return value_->get<bool>();
}

std::string JsonField::Text() const {
    if (!value_->is_string()) Expected("text");
    return value_->get<std::string>();
}

Color JsonField::Colour() const {
    if (!value_->is_array() || value_->size() != 4) Expected("a colour [r, g, b, a]");
    const auto c = Items();
    Color colour(c[0].Float(), c[1].Float(), c[2].Float(), c[3].Float());
    for (float v : {colour.r, colour.g, colour.b, colour.a})
        if (v < 0 || v > 1) Fail("expected colour components between 0 and 1");
    return colour;
}

Vec3 JsonField::Vector3() const {
    if (!value_->is_array() || value_->size() != 3) Expected("a vector [x, y, z]");
    const auto c = Items();
    return Vec3(c[0].Float(), c[1].Float(), c[2].Float());
}

void JsonField::RequireVersion(int version) const {
    const JsonField v = (*this)["version"];
    if (v.Int() != version)
        v.Fail("expected version " + std::to_string(version) + ", found " +
               std::to_string(v.Int()));
}

}  // namespace engine
