/*
 * Turns JSON text into typed values, with errors that name the file and the field. ParseFile reads
 * a file within its limits and hands the text to ParseText, which checks size and bracket depth
 * before parsing and, on a failure, runs FieldTracker over the same text to find the field. A
 * JsonField is then a pointer into the parsed document plus the path that led to it: operator[],
 * Optional and Items make children with longer paths, and readers such as Int and Text convert the
 * value or throw JsonError. ParseJsonText applies the same limits but returns nothing instead of
 * throwing.
 */
#include "engine/storage/json_field.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

// Names the kind of a value for Expected's messages and leaves the value itself out. The views
// point at string literals, so they outlive the call.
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
            // Whole numbers beyond 64 bits are read as floating point.
            return std::trunc(v.get<double>()) == v.get<double>() ? "a whole number"
                                                                  : "a fractional number";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        default:
            return "something else";
    }
}

}  // namespace

// Keeps the address of `value`, not a copy: the document must outlive this field and every child
// made from it, and must not be changed in between.
JsonField::JsonField(std::string file, const nlohmann::json& value)
    : JsonField(std::move(file), &value, "") {}

// Makes the children, with the path already extended by the caller. An empty path means the root,
// which Where() shows as "(document)".
JsonField::JsonField(std::string file, const nlohmann::json* value, std::string path)
    : file_(std::move(file)), value_(value), path_(std::move(path)) {}

namespace {

// Follows a second, reading-only pass of the parser through a document that failed, so that the
// mistake can be told by field ("objects[3].size[0]") rather than by the parser's text, which
// quotes the file (settings files hold cipher keys). The first pass builds the document without
// it: the parser's per-value hook costs the square of the document's size.
class FieldTracker : public nlohmann::json::json_sax_t {
public:
    bool null() override { return Element(); }
    bool boolean(bool) override { return Element(); }
    bool number_integer(number_integer_t) override { return Element(); }
    bool number_unsigned(number_unsigned_t) override { return Element(); }
    bool number_float(number_float_t, const string_t&) override { return Element(); }
    bool string(string_t&) override { return Element(); }
    bool binary(binary_t&) override { return Element(); }
    bool start_object(std::size_t) override { return Open(false); }
    // A name stays in its frame until the next one replaces it, so a mistake between two members
    // is told by the earlier: in {"a": 1 "b": 2} the missing comma is reported in a.
    bool key(string_t& name) override {
        frames_.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // Returning false ends the pass with frames_ as they stood at the mistake, which is what
    // Where() reads.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

    // The field being read when the parser stopped: in an array, the element it had not
    // finished.
    std::string Where() const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool innermost = i + 1 == frames_.size();
            if (f.array)
                path += "[" + std::to_string(innermost ? f.count : f.count - 1) + "]";
            else if (!f.key.empty())
                path += (path.empty() ? "" : ".") + f.key;
        }
        return path;
    }

private:
    // One open object or array. An object uses only `key`, an array only `count`.
    struct Frame {
        bool array;
        std::string key;
        std::size_t count;  // elements begun, in an array
    };
    bool Element() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
        return true;
    }
    bool Open(bool array) {
        // A nested container is an element of its parent too, so the parent counts it before the
        // new frame goes on top; afterwards back() would be the wrong frame.
        Element();
        frames_.push_back({array, {}, 0});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }
    std::vector<Frame> frames_;
};

}  // namespace

// Looked at before parsing, since the parser takes memory for every level however deep and
// copying or printing a document recurses once per level.
bool JsonNestedDeeperThan(std::string_view text, int limit) {
    // Brackets inside strings are text, so the scan tracks quotes, and a backslash shields the
    // character after it: in "a\"[" the escaped quote does not end the string and the bracket is
    // not counted. Kinds of bracket are not matched against each other; that is left to the
    // parser. With a limit of 2, "[[[" is refused at the third bracket.
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

namespace {

// A MB here is 1 << 20 bytes, so 1048575 still reads as bytes and 1048576 as "1.0 MB".
std::string Size(std::uintmax_t bytes) {
    if (bytes < (1 << 20)) return fmt::format("{} bytes", bytes);
    return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1 << 20));
}

// "<size> is more than <what> may hold (<limit>)", in bytes where the rounded sizes would read
// the same.
std::string TooLarge(std::uintmax_t bytes, std::uintmax_t limit, std::string_view what) {
    // One byte over a 64 MB limit would read "64.0 MB is more than it may hold (64.0 MB)"; both
    // are then given in bytes, 67108865 against 67108864.
    const bool same = Size(bytes) == Size(limit);
    return fmt::format("{} is more than {} may hold ({})",
                       same ? fmt::format("{} bytes", bytes) : Size(bytes), what,
                       same ? fmt::format("{} bytes", limit) : Size(limit));
}

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, const JsonParseLimits& limits,
                                            std::string* why) {
    // `why` is written only on a refusal; on success the caller's string keeps what it held.
    const auto refuse = [&](std::string reason) -> std::optional<nlohmann::json> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) return refuse(TooLarge(text.size(), limits.maxBytes, "it"));
    if (JsonNestedDeeperThan(text, limits.maxDepth))
        return refuse("nested more than " + std::to_string(limits.maxDepth) + " deep");
    // Without exceptions the parser returns a discarded value for any failure, so a number too
    // large to read is also reported as "not valid JSON" here, unlike in ParseText.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return refuse("not valid JSON");
    return doc;
}

nlohmann::json JsonField::ParseFile(const std::filesystem::path& path,
                                    const JsonParseLimits& limits) {
    // The size is looked up first so that an oversized file is refused without being read. If the
    // lookup fails, as for a missing file, the read below supplies the reason; the limit is passed
    // there again because the file may have grown meanwhile.
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec);
        !ec && size > limits.maxBytes)
        throw JsonError(path.string() + ": " + TooLarge(size, limits.maxBytes, "such a file"));
    std::string why;
    const std::optional<std::string> text = AtomicFile::Read(path, &why, limits.maxBytes);
    if (!text)
        throw JsonError(path.string() + ": cannot be read (" +
                        (why.empty() ? std::string("no such file") : why) + ")");
    return ParseText(*text, path.string(), limits);
}

nlohmann::json JsonField::ParseText(std::string_view text, const std::string& file,
                                    const JsonParseLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw JsonError(file + ": " + TooLarge(text.size(), limits.maxBytes, "such a file"));
    if (JsonNestedDeeperThan(text, limits.maxDepth))
        throw JsonError(file + ": not valid JSON (nested more than " +
                        std::to_string(limits.maxDepth) + " deep)");
    // Messages never quote the file: what the parser read may be a secret, or 4 MB long.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The exception carries at most a byte offset, so the text is read again to learn the
        // field. This second pass costs time only for a document that has already failed.
        FieldTracker tracker;
        nlohmann::json::sax_parse(text, &tracker);
        const std::string field = tracker.Where();
        if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&e))
            throw JsonError(file + ": not valid JSON (syntax error at " +
                            LineAndColumn(text, syntax->byte) +
                            (field.empty() ? "" : ", in " + field) + ")");
        // A well-formed number that no double can hold, such as 1e999, ends up here.
        if (dynamic_cast<const nlohmann::json::out_of_range*>(&e))
            throw JsonError(file + ": " + (field.empty() ? "(document)" : field) +
                            ": a number too large to read");
        throw JsonError(file + ": not valid JSON");
    }
}

std::string JsonField::Where() const {
    return file_ + ": " + (path_.empty() ? std::string("(document)") : path_);
}

void JsonField::Fail(std::string_view what) const {
    throw JsonError(Where() + ": " + std::string(what));
}

void JsonField::Expected(std::string_view what) const {
    Fail("expected " + std::string(what) + ", found " + std::string(Found(*value_)));
}

// False for a value that is not an object, rather than an error; a member set to null counts as
// present.
bool JsonField::Has(std::string_view name) const {
    return value_->is_object() && value_->contains(name);
}

JsonField JsonField::operator[](std::string_view name) const {
    if (!value_->is_object()) Expected("an object");
    auto it = value_->find(name);
    const std::string path = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    // The error has to name the missing member, not its parent, so a field with the child's path
    // is made just to fail: "window" without "width" reads "window.width: missing". Its value
    // pointer is the parent's, which Fail never looks at.
    if (it == value_->end()) JsonField(file_, value_, path).Fail("missing");
    return JsonField(file_, &*it, path);
}

std::optional<JsonField> JsonField::Optional(std::string_view name) const {
    if (!Has(name)) {
        // Has() is also false for a value of the wrong kind; that is still an error here, and only
        // a member missing from a real object gives nothing.
        if (!value_->is_object()) Expected("an object");
        return std::nullopt;
    }
    return (*this)[name];
}

// An element's path is the array's with its index, so the third of "levelNames" is levelNames[2].
std::vector<JsonField> JsonField::Items() const {
    if (!value_->is_array()) Expected("an array");
    std::vector<JsonField> items;
    items.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i)
        items.push_back(JsonField(file_, &(*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    return items;
}

std::int32_t JsonField::Int() const {
    // is_number_integer() covers both signed and unsigned whole numbers; one written with a
    // fraction of zero ("3.0") or too large for 64 bits is a whole number too.
    const bool whole =
        value_->is_number_integer() ||
        (value_->is_number_float() && std::trunc(value_->get<double>()) == value_->get<double>());
    if (!whole) Expected("a whole number");
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Each storage kind is compared in its own type. Unsigned comes first because
    // is_number_integer() is true for it as well, and reading a value above the signed 64-bit
    // range as int64_t would wrap it. 3000000000 exceeds 2147483647 and fails; 1e3 is stored as
    // the double 1000 and passes. Both bounds are exact as doubles.
    const bool fits =
        value_->is_number_unsigned() ? value_->get<std::uint64_t>() <= std::uint64_t{kMax}
        : value_->is_number_integer()
            ? value_->get<std::int64_t>() >= kMin && value_->get<std::int64_t>() <= kMax
            : value_->get<double>() >= kMin && value_->get<double>() <= kMax;
    if (!fits) Fail("expected a 32-bit whole number, found " + value_->dump());
    return value_->is_number_float() ? static_cast<std::int32_t>(value_->get<double>())
                                     : value_->get<std::int32_t>();
}

float JsonField::Float() const {
    if (!value_->is_number()) Expected("a number");
    const double d = value_->get<double>();
    // Checked after narrowing: 1e39 is finite as a double but beyond a float's range of about
    // 3.4e38. Mere loss of precision is accepted.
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

std::string JsonField::Text(std::size_t maxCharacters) const {
    std::string text = Text();
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx; counting all the others counts one per
    // character, so the two bytes C3 A9 count once.
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (characters > maxCharacters)
        Fail(fmt::format("expected text of at most {} characters, found {}", maxCharacters,
                         characters));
    return text;
}

Color JsonField::Colour() const {
    // The size is settled before c[0] to c[3] are indexed. A component that is not a number fails
    // under its own path, such as "[2]", while one out of range fails under the colour's.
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
    // Failing through `v` puts "version" in the path; a document without the member fails as
    // "missing" in operator[].
    const JsonField v = (*this)["version"];
    if (v.Int() != version)
        v.Fail("expected version " + std::to_string(version) + ", found " +
               std::to_string(v.Int()));
}

}  // namespace engine
