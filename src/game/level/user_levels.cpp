#include "game/level/user_levels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <system_error>

#include "engine/storage/atomic_file.h"
#include "engine/storage/json_field.h"
#include "game/save/saved_keys.h"
#include "game/save/text_lengths.h"

namespace game {

namespace {

constexpr const char* kLevelExtension = ".json";
// The verified script sits beside its level; its first line ties it to the level's text.
constexpr const char* kScriptExtension = ".verified.txt";
constexpr const char* kScriptHeader = "# verified for level text ";

// A fingerprint of a level's text, so a script kept for it is known to be stale once the level
// changes (not a secret: the file is the player's own).
std::string Fingerprint(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return fmt::format("{:016x}-{}", h, text.size());
}

bool RefuseId(const std::string& id, std::string& error) {
    if (UserLevels::IsValidId(id)) return false;
    error = "not a level of the player's own: \"" + id.substr(0, UserLevels::kMaxIdLength) + "\"";
    return true;
}

}  // namespace

UserLevels::UserLevels(std::filesystem::path dataFolder)
    : _folder(std::move(dataFolder) / kFolderName) {}

bool UserLevels::IsValidId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

std::filesystem::path UserLevels::FileOf(const std::string& id) const {
    return _folder / (id + kLevelExtension);
}

std::string UserLevels::ProgressKeyPrefix(const std::string& id) {
    return keys::UserLevelKeyPrefix(id);
}

std::vector<UserLevel> UserLevels::List() const {
    std::vector<UserLevel> levels;
    std::error_code ec;
    std::filesystem::directory_iterator it(_folder, ec), end;
    // Looks at a bounded number of entries, so a folder of a million files costs no more.
    for (std::size_t seen = 0; !ec && it != end && seen < 4 * kMaxListed;
         it.increment(ec), ++seen) {
        const std::filesystem::path& file = it->path();
        const std::string name = file.filename().string();
        if (!name.ends_with(kLevelExtension) || name.ends_with(kScriptExtension)) continue;
        const std::string id = name.substr(0, name.size() - std::string(kLevelExtension).size());
        if (!IsValidId(id) || !it->is_regular_file(ec)) continue;
        std::string error;
        const std::optional<std::string> text = Read(id, error);
        if (!text) continue;
        UserLevel level{id, id, file, false};
        // Only its name is read here; the level is checked whole when it is played.
        try {
            const nlohmann::json doc = engine::JsonField::ParseText(
                *text, file.string(), {LevelFileLimits{}.maxFileBytes, LevelFileLimits{}.maxDepth});
            const engine::JsonField json(file.string(), doc);
            if (const auto n = json.value().is_object() ? json.Optional("name") : std::nullopt)
                if (std::string shown = n->Text(kMaxNameLength); !shown.empty())
                    level.name = std::move(shown);
        } catch (const engine::JsonError&) {
            continue;  // not a level: left alone, not listed
        }
        level.verified = VerifiedScript(id).has_value();
        levels.push_back(std::move(level));
    }
    std::sort(levels.begin(), levels.end(), [](const UserLevel& a, const UserLevel& b) {
        return a.name != b.name ? a.name < b.name : a.id < b.id;
    });
    if (levels.size() > kMaxListed) levels.resize(kMaxListed);
    return levels;
}

std::string UserLevels::NewId() const {
    // Random rather than counted, so a removed level's id (and the progress kept under it) is
    // never handed to a new one.
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^
                           static_cast<std::uint64_t>(seed()));
    for (;;) {
        const std::string id = fmt::format("level-{:012x}", random() & 0xffffffffffffull);
        std::error_code ec;
        if (!std::filesystem::exists(FileOf(id), ec)) return id;
    }
}

bool UserLevels::Save(const std::string& id, const std::string& json, std::string& error) {
    if (RefuseId(id, error)) return false;
    if (!LevelLoader::Check(json, FileOf(id).string(), error)) return false;
    std::string why;
    if (!engine::AtomicFile::Write(FileOf(id), json, &why)) {
        error = FileOf(id).string() + ": cannot be written (" + why + ")";
        return false;
    }
    // A script proved the level as it was; the fingerprint already tells it is stale, and the
    // file goes too so the folder holds nothing that no longer means anything.
    if (const auto script = engine::AtomicFile::Read(_folder / (id + kScriptExtension));
        script && !script->starts_with(kScriptHeader + Fingerprint(json))) {
        std::error_code ec;
        std::filesystem::remove(_folder / (id + kScriptExtension), ec);
    }
    return true;
}

std::optional<std::string> UserLevels::Read(const std::string& id, std::string& error) const {
    if (RefuseId(id, error)) return std::nullopt;
    const std::filesystem::path file = FileOf(id);
    std::string why;
    std::optional<std::string> text =
        engine::AtomicFile::Read(file, &why, LevelFileLimits{}.maxFileBytes);
    if (!text)
        error = file.string() + ": cannot be read (" +
                (why.empty() ? std::string("no such file") : why) + ")";
    return text;
}

bool UserLevels::Remove(const std::string& id, std::string& error) {
    if (RefuseId(id, error)) return false;
    std::error_code ec;
    std::filesystem::remove(_folder / (id + kScriptExtension), ec);
    if (!std::filesystem::remove(FileOf(id), ec)) {
        error = FileOf(id).string() + ": cannot be removed (" +
                (ec ? ec.message() : std::string("no such file")) + ")";
        return false;
    }
    return true;
}

bool UserLevels::Import(const std::filesystem::path& from, std::string& id, std::string& error) {
    std::error_code ec;
    // Only a regular file: a pipe or a device (/dev/zero) would never end, or block, on read.
    if (!std::filesystem::is_regular_file(from, ec)) {
        error = from.string() + ": " +
                (std::filesystem::exists(from, ec) ? "not a regular file" : "no such file");
        return false;
    }
    const LevelFileLimits limits;
    const std::uintmax_t limit = limits.maxFileBytes;
    if (const std::uintmax_t size = std::filesystem::file_size(from, ec); !ec && size > limit) {
        // Refused unread, in the loader's words.
        error = from.string() + ": larger than a level file may be";
        try {
            engine::JsonField::ParseFile(from, {limit, limits.maxDepth});
        } catch (const engine::JsonError& e) {
            error = e.what();
        }
        return false;
    }
    std::string why;
    const std::optional<std::string> text = engine::AtomicFile::Read(from, &why, limit);
    if (!text) {
        error = from.string() + ": cannot be read (" + why + ")";
        return false;
    }
    // Messages name the file the player chose, not the copy it would become.
    if (!LevelLoader::Check(*text, from.string(), error)) return false;
    const std::string newId = NewId();
    if (!Save(newId, *text, error)) return false;
    id = newId;
    return true;
}

bool UserLevels::Export(const std::string& id, const std::filesystem::path& to,
                        std::string& error) {
    const std::optional<std::string> text = Read(id, error);
    if (!text) return false;
    std::string why;
    if (!engine::AtomicFile::Write(to, *text, &why)) {
        error = to.string() + ": cannot be written (" + why + ")";
        return false;
    }
    return true;
}

bool UserLevels::SaveVerifiedScript(const std::string& id, const std::string& script,
                                    std::string& error) {
    const std::optional<std::string> text = Read(id, error);
    if (!text) return false;
    const std::filesystem::path file = _folder / (id + kScriptExtension);
    std::string why;
    // The header is a comment of the touch-script format: the file plays as it is.
    if (!engine::AtomicFile::Write(file, kScriptHeader + Fingerprint(*text) + "\n" + script,
                                   &why)) {
        error = file.string() + ": cannot be written (" + why + ")";
        return false;
    }
    return true;
}

std::optional<std::string> UserLevels::VerifiedScript(const std::string& id) const {
    std::string error;
    const std::optional<std::string> text = Read(id, error);
    if (!text) return std::nullopt;
    const std::optional<std::string> kept = engine::AtomicFile::Read(
        _folder / (id + kScriptExtension), nullptr, LevelFileLimits{}.maxFileBytes);
    const std::string header = kScriptHeader + Fingerprint(*text) + "\n";
    if (!kept || !kept->starts_with(header)) return std::nullopt;
    return kept->substr(header.size());
}

}  // namespace game
