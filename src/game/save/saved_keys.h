#pragma once
// Every preference entry the game writes, each named once: the code saves and loads through
// these constants, and the save inspector decodes a store from the same table.
#include <array>
#include <string>
#include <string_view>

#include "game/save/key_role.h"
#include "game/save/levels.h"
#include "game/save/save_key.h"

namespace game {

namespace keys {

// Game-wide totals.
inline constexpr FixedKey kTotalAttempts{"ta", KeyRole::LevelStats, "attempts over all levels"};
inline constexpr FixedKey kTotalJumps{"tj", KeyRole::LevelStats, "jumps over all levels"};
inline constexpr FixedKey kTotalCoins{"cs", KeyRole::LevelStats, "coins collected over all levels"};
inline constexpr FixedKey kCompletedLevels{"cl", KeyRole::LevelStats, "levels completed"};
// Shape selections (indices into the shape lists).
inline constexpr FixedKey kCubeShape{"cuSh", KeyRole::Shapes, "cube shape index"};
inline constexpr FixedKey kShipShape{"shSh", KeyRole::Shapes, "ship shape index"};
inline constexpr FixedKey kBallShape{"ciSh", KeyRole::Shapes, "ball shape index"};
inline constexpr FixedKey kUFOShape{"ufSh", KeyRole::Shapes, "UFO shape index"};
inline constexpr FixedKey kCoinShape{"coSh", KeyRole::Shapes, "coin shape index"};
// Colour selections (indices into the palette).
inline constexpr FixedKey kTopColour{"toco", KeyRole::Colour, "palette index of the first colour"};
inline constexpr FixedKey kBottomColour{"botco", KeyRole::Colour,
                                        "palette index of the second colour"};
// Settings and volumes.
inline constexpr FixedKey kAutoRetry{"{ar_val}", KeyRole::Settings, "automatic retry (1 on)"};
inline constexpr FixedKey kProgressBar{"{pb_val}", KeyRole::Settings,
                                       "progress bar shown (1 shown)"};
inline constexpr FixedKey kSfxVolume{"sfx_vol", KeyRole::Volume, "sound-effects volume x 100"};
inline constexpr FixedKey kMusicVolume{"music_vol", KeyRole::Volume, "music volume x 100"};
// The rating prompt.
inline constexpr FixedKey kRated{"@1rate@2", KeyRole::Review, "rated (1 once rated)"};

// Kept per level, prefixed with the level's name.
inline constexpr LevelKey kLevelBestProgress{"pnm", KeyRole::Stats, "best progress in level "};
inline constexpr LevelKey kLevelPracticeBest{"ppm", KeyRole::Stats,
                                             "best practice progress in level "};
inline constexpr LevelKey kLevelAttempts{"ta", KeyRole::Stats, "attempts in level "};
inline constexpr LevelKey kLevelJumps{"tj", KeyRole::Stats, "jumps in level "};
inline constexpr LevelKey kLevelCoins{"cs", KeyRole::Stats, "coins collected in level "};
inline constexpr LevelKey kLevelFinished{"lf", KeyRole::Stats, "completed level "};
// One per coin of a level: level name, "co", the coin's index.
inline constexpr LevelKey kLevelCoin{"co", KeyRole::Coin, "collected in level ", true};

// A player's own level keeps the same entries under "my levels/<id>/" in place of a name. A
// shipped level's name never starts so (Levels refuses it), and no entry's suffix holds the '/',
// so no name of a shipped level, whatever it is, makes one of these keys.
inline constexpr std::string_view kUserLevelKeyPrefix = "my levels/";
inline std::string UserLevelKeyPrefix(std::string_view id) {
    return std::string(kUserLevelKeyPrefix) + std::string(id) + "/";
}

// The hosted services' sign-in (a token: a secret, so not in the table the save inspector
// decodes).
inline constexpr FixedKey kServicesSession{"services_session", KeyRole::Session,
                                           "hosted services sign-in"};

// The analytics bookkeeping, in plain text.
inline constexpr PlainKey kFirstLogEvent{"FirstLogEvent",
                                         "last analytics event of the first group"};
inline constexpr PlainKey kSecondLogEvent{"SecondLogEvent",
                                          "last analytics event of the second group"};
inline constexpr PlainKey kThirdLogEvent{"ThirdLogEvent",
                                         "last analytics event of the third group"};

inline constexpr std::array kFixed = {
    kTotalAttempts, kTotalJumps, kTotalCoins,  kCompletedLevels, kCubeShape,    kShipShape,
    kBallShape,     kUFOShape,   kCoinShape,   kTopColour,       kBottomColour, kAutoRetry,
    kProgressBar,   kSfxVolume,  kMusicVolume, kRated,
};
inline constexpr std::array kPerLevel = {
    kLevelBestProgress, kLevelPracticeBest, kLevelAttempts, kLevelJumps,
    kLevelCoins,        kLevelFinished,     kLevelCoin,
};
inline constexpr std::array kPlain = {kFirstLogEvent, kSecondLogEvent, kThirdLogEvent};

}  // namespace keys

struct SavedKeyInfo {
    enum class Kind { Encrypted, Plain, Unknown };
    Kind kind = Kind::Unknown;
    KeyRole role = KeyRole::Stats;  // meaningful for Encrypted only
    std::string meaning;            // e.g. "attempts in level Daybreak"
};

class SavedKeys {
public:
    // Looks `key` up in the table; per-level keys are recognised by the names in `levels`.
    static SavedKeyInfo Classify(std::string_view key, const Levels& levels);
};

}  // namespace game
