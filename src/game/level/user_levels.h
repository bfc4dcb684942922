#pragma once
// The player's own levels: one file each in the data folder's "my levels/", in the format of the
// shipped levels (level_loader.h), named by an id this store makes. An id never comes from a path:
// every id handed in is checked (letters, digits, '-' and '_' only), so no call reaches outside
// the folder. Every level written is first checked by the level loader, with its bounds and its
// messages.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/level/level_loader.h"

namespace game {

struct UserLevel {
    std::string id;
    std::string name;            // the level's "name", or its id when it has none
    std::filesystem::path file;  // its level file
    bool verified = false;       // a winning script is kept for the level as it is now
};

class UserLevels {
public:
    // The folder of the player's levels, in the data folder.
    static constexpr const char* kFolderName = "my levels";
    // At most this many are listed (a folder filled from outside never floods the menu).
    static constexpr std::size_t kMaxListed = 200;
    // Ids are at most this long.
    static constexpr std::size_t kMaxIdLength = 40;

    explicit UserLevels(std::filesystem::path dataFolder);

    // Every level of the folder that reads as a level file, sorted by name then id, at most
    // kMaxListed.
    std::vector<UserLevel> List() const;
    // An id no level of the folder has yet.
    std::string NewId() const;
    // Checks `json` with the level loader's own bounds and messages (a refused level names the
    // object and field), then writes it atomically; false + error on refusal or I/O failure.
    bool Save(const std::string& id, const std::string& json, std::string& error);
    // The level's text; nothing, with `error`, for a bad id or a file that cannot be read.
    std::optional<std::string> Read(const std::string& id, std::string& error) const;
    // Removes the level with its verified script.
    bool Remove(const std::string& id, std::string& error);
    // Reads a level file from anywhere, checks it through the loader (a hostile file is refused
    // with the loader's message) and saves it under a new id, given back in `id`.
    bool Import(const std::filesystem::path& from, std::string& id, std::string& error);
    // Writes the level's text to `to` (atomically; missing folders are made).
    bool Export(const std::string& id, const std::filesystem::path& to, std::string& error);
    // The solver's winning script for the level as it is now (kept beside it, invalidated when
    // the level changes).
    bool SaveVerifiedScript(const std::string& id, const std::string& script, std::string& error);
    std::optional<std::string> VerifiedScript(const std::string& id) const;
    // The prefix of the level's progress and statistics keys: no shipped level's name can make
    // it (see keys::UserLevelKeyPrefix).
    static std::string ProgressKeyPrefix(const std::string& id);

    // Whether `id` is one this store could have made.
    static bool IsValidId(const std::string& id);
    std::filesystem::path folder() const { return _folder; }
    std::filesystem::path FileOf(const std::string& id) const;

private:
    std::filesystem::path _folder;
};

}  // namespace game
