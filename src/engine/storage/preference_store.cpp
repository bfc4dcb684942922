/*
 * Keeps text entries in a sorted map that is filled once, when the store is constructed, and
 * answers reads from memory. Load takes the file's text from SaveFiles, checks its shape and
 * either fills the map or records the problem and has the file moved aside. SetString changes the
 * map and raises changed_; Save writes the whole map out as JSON by hand and gives the text to
 * SaveFiles. Because no JSON library checks that text, SetString admits only UTF-8.
 */
#include "engine/storage/preference_store.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "engine/core/log.h"
#include "engine/storage/json_field.h"

namespace engine {

namespace {

// Save writes this number and Load accepts no other, so raising it makes existing files unreadable
// unless Load learns to take them.
constexpr int kVersion = 1;

// Appends `s` as a JSON string. Bytes of 0x80 and above pass through, so UTF-8 stays UTF-8.
void AppendJsonString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Whether `s` is well-formed UTF-8 (what the file's JSON must hold to be read back).
bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xe  ? 2
                          : (c >> 3) == 0x1e ? 3
                                             : -1;
        if (extra < 0 || (extra == 1 && c < 0xc2) ||
            i + static_cast<std::size_t>(extra) >= s.size())
            return false;
        // The mask keeps the lead byte's payload bits: five, four or three for one, two or three
        // extra bytes. For C3 A9 it leaves 3, and 3 << 6 with 0x29 added gives U+00E9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (n & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(SaveFiles& files, std::string name)
    : files_(files), name_(std::move(name)) {
    Load();
}

void PreferenceStore::Load() {
    std::string unreadable;
    std::optional<std::string> text = files_.Read(name_, &unreadable);
    // The file exists but its contents are unknown, so it is left in place. SaveFiles has switched
    // saving off by now, which keeps a later Save() from replacing it.
    if (!unreadable.empty()) {
        problem_ = "cannot be read (" + unreadable + ")";
        return;
    }
    if (!text) return;  // first run
    // A store nests three deep; anything deeper is damage, refused before it is parsed.
    std::string why;
    const std::optional<nlohmann::json> parsed = ParseJsonText(*text, {}, &why);
    if (parsed) {
        const nlohmann::json& doc = *parsed;
        // The order matters: a const JSON object may not be indexed by a key it lacks, so
        // contains() comes first. Comparing as a double lets 1.0 pass as version 1.
        if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number() ||
            doc["version"].get<double>() != kVersion)
            why = "not a version 1 preference store";
        else if (!doc.contains("entries") || !doc["entries"].is_object())
            why = "no \"entries\" object";
        else
            for (const auto& [key, value] : doc["entries"].items()) {
                if (!value.is_string()) {
                    why = "an entry is not text";
                    // All or nothing: the entries taken before the bad one go too, so the store
                    // never starts half filled.
                    entries_.clear();
                    break;
                }
                entries_.emplace(key, value.get<std::string>());
            }
    }
    if (why.empty()) return;
    problem_ = "holds no preference store (" + why + ")";
    const std::string path = file().string();
    setAside_ = files_.SetAside(name_);
    if (!setAside_) {
        // With saving off SetAside does not try to move anything, so its empty answer is no
        // failure to report.
        if (files_.savingOff().empty())
            Log::Error("preference store {} {} and could not be set aside; starting with defaults",
                       path, problem_);
        return;
    }
    Log::Warning("preference store {} {}; kept as {}, starting with defaults", path, problem_,
                 setAside_->string());
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

// True means the entry is held in memory, not that it is on disk. Setting the value an entry
// already has leaves changed_ alone, so the next Save() has nothing to write for it.
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!IsUtf8(key) || !IsUtf8(value)) {
        Log::Error("preference \"{}\" not set: not UTF-8 text", key);
        return false;
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::string(value));
        changed_ = true;
    } else if (it->second != value) {
        it->second.assign(value);
        changed_ = true;
    }
    return true;
}

bool PreferenceStore::Save() {
    if (!changed_) return files_.savingOff().empty();
    // Written by hand: the whole store is written at every change, and building a JSON tree of
    // it first costs several times more than the text itself. One entry per line keeps diffs
    // small.
    std::string text = "{\n \"version\": " + std::to_string(kVersion) + ",\n \"entries\": {";
    // The first entry gets no comma, the later ones do. One entry a = 1 becomes the line "a": "1"
    // between the braces, while an empty store closes at once as {}.
    const char* separator = "\n  ";
    for (const auto& [key, value] : entries_) {
        text += separator;
        AppendJsonString(text, key);
        text += ": ";
        AppendJsonString(text, value);
        separator = ",\n  ";
    }
    text += entries_.empty() ? "}\n}\n" : "\n }\n}\n";
    // Cleared whatever becomes of the write: SaveFiles holds its own copy and retries that after a
    // failure. With saving off, later calls still return false through the check at the top.
    changed_ = false;
    return files_.Write(name_, std::move(text));
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, value] : entries_) keys.push_back(key);
    return keys;
}

}  // namespace engine
