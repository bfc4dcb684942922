#pragma once
// The roles of the cipher keys: the game's ten, and the hosted services' session. Every saved entry
// is written and read under one role; the key string of each role is a deployment setting
// (DeploymentSettings::Key).
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class KeyRole {
    Stats = 0,          // per-level statistics and progress
    ChallengeList = 1,  // the challenge progress file
    Shapes = 2,         // shape selections
    Coin = 3,           // per-level collected-coin flags
    Colour = 4,         // colour selections
    Settings = 5,       // settings toggles
    Volume = 6,         // volumes
    LevelStats = 7,     // game-wide totals
    Review = 8,         // the rating flag
    Analytics = 9,      // analytics request bodies (never stored)
    Session = 10,       // the hosted services' sign-in token
};

inline constexpr std::size_t kKeyRoleCount = 11;

// Names used in config/deployment.json and on the command line: "stats", "challenge-list",
// "shapes", "coin", "colour", "settings", "volume", "level-stats", "review", "analytics",
// "session".
std::string_view KeyRoleName(KeyRole role);
std::optional<KeyRole> ParseKeyRole(std::string_view name);
const std::array<KeyRole, kKeyRoleCount>& AllKeyRoles();

}  // namespace game
