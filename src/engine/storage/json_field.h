#pragma once
// Reading authored JSON (definitions, settings, levels) field by field with errors that name the
// file, the field and what was expected:
//   "assets/data/levels.json: levelNames[2]: expected text, found number"
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A malformed or missing data file.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds on what a parse takes in, refused before the file is parsed: a file of brackets
// nested millions deep, or of hundreds of megabytes, would otherwise take gigabytes.
struct JsonParseLimits {
    std::uintmax_t maxBytes = std::uintmax_t{64} << 20;
    int maxDepth = 64;
};

// Parses JSON text that came from outside (a file, a server's answer) within `limits`, without
// recursing on the stack for however deep it nests. Returns nothing, and says why in `why` when
// given, for text that is too large, nested too deep or not JSON; the reason never quotes the
// text, which may hold a secret.
std::optional<nlohmann::json> ParseJsonText(std::string_view text,
                                            const JsonParseLimits& limits = {},
                                            std::string* why = nullptr);
// Whether brackets outside strings nest deeper than `limit` (a scan, no parse).
bool JsonNestedDeeperThan(std::string_view text, int limit);

class JsonField {
public:
    // The root of a parsed document; `file` is only used in messages.
    JsonField(std::string file, const nlohmann::json& value);
    // Reads and parses a file; throws JsonError when it is missing, not JSON or beyond `limits`.
    static nlohmann::json ParseFile(const std::filesystem::path& path,
                                    const JsonParseLimits& limits = {});
    // Parses `text` as ParseFile parses a file's, with the same messages; `file` names it there.
    static nlohmann::json ParseText(std::string_view text, const std::string& file,
                                    const JsonParseLimits& limits = {});

    // A required member of an object.
    JsonField operator[](std::string_view name) const;
    // A member that may be missing.
    std::optional<JsonField> Optional(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The elements of an array.
    std::vector<JsonField> Items() const;

    std::int32_t Int() const;
    float Float() const;
    bool Bool() const;
    std::string Text() const;
    // Text of at most `maxCharacters` characters (UTF-8 code points): one that is drawn, where a
    // megabyte of it would take the renderer seconds and gigabytes.
    std::string Text(std::size_t maxCharacters) const;
    // [r, g, b, a] with components 0..1.
    Color Colour() const;
    // [x, y, z].
    Vec3 Vector3() const;
    // Checks the document's "version" member against the one this code reads.
    void RequireVersion(int version) const;

    // Throws a JsonError about this field: "<file>: <path>: <what>".
    [[noreturn]] void Fail(std::string_view what) const;
    // Where this field is, as Fail names it: "<file>: <path>".
    std::string Where() const;
    const std::string& path() const { return path_; }
    const nlohmann::json& value() const { return *value_; }

private:
    JsonField(std::string file, const nlohmann::json* value, std::string path);
    [[noreturn]] void Expected(std::string_view what) const;

    std::string file_;
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace engine
