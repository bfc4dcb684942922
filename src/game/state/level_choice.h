#pragma once
// The level the player chose: a shipped level by its index, or one of the player's own by its id
// and file. The level scene plays whichever it is the same way; only the keys its progress is
// saved under, and what counts towards the game-wide totals, tell them apart.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/save/levels.h"
#include "game/save/saved_keys.h"

namespace game {

struct LevelChoice {
    int shipped = 0;             // index of a shipped level; -1 for one of the player's own
    std::string userId;          // the player's level: its id (UserLevels)
    std::filesystem::path file;  // and its level file
    std::string name;            // and its name as shown

    static LevelChoice Shipped(int index) { return {index, {}, {}, {}}; }
    static LevelChoice User(std::string id, std::filesystem::path file, std::string name) {
        return {-1, std::move(id), std::move(file), std::move(name)};
    }

    // The level of the games area's card `card` (0-based): the shipped levels, then the
    // player's `own`; nothing past them (the Create card).
    static std::optional<LevelChoice> OfCard(const Levels& levels,
                                             const std::vector<LevelChoice>& own, int card) {
        const int shipped = static_cast<int>(levels.levelNames.size());
        if (card < 0) return std::nullopt;
        if (card < shipped) return Shipped(card);
        const auto k = static_cast<std::size_t>(card - shipped);
        return k < own.size() ? std::optional<LevelChoice>(own[k]) : std::nullopt;
    }

    bool IsUser() const { return !userId.empty(); }
    // The prefix of the level's saved entries: a shipped level's name, or the player's level's
    // own prefix, which no shipped name can make (keys::UserLevelKeyPrefix). Empty for a shipped
    // index with no name.
    std::string KeyPrefix(const Levels& levels) const {
        if (IsUser()) return keys::UserLevelKeyPrefix(userId);
        const auto i = static_cast<std::size_t>(shipped);
        return shipped >= 0 && i < levels.levelNames.size() ? levels.levelNames[i] : std::string();
    }
    // The name the menus show.
    std::string ShownName(const Levels& levels) const {
        return IsUser() ? name : KeyPrefix(levels);
    }
};

}  // namespace game
