/*
 * Checks how the name of a stored entry is turned into its kind, key role and readable meaning,
 * and how such names are built. Classify takes the raw name and the list of levels, because a
 * per-level name is the level's name with a suffix behind it. The formats in game::keys go the
 * other way, from a level to a name and role, so the two must agree.
 */
#include "game/save/saved_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

using game::KeyRole;
using game::SavedKeyInfo;
using Kind = SavedKeyInfo::Kind;

TEST(SavedKeys, EveryKeyOfTheTableHasItsRole) {
    // One level name is the start of the other on purpose. "Night Shiftpnm" also begins with
    // "Night", but must be matched to "Night Shift" with the suffix "pnm".
    const game::Levels levels{2, {"Night", "Night Shift"}};
    struct Case {
        std::string key;
        Kind kind;
        KeyRole role;
        std::string meaning;
    };
    // The same suffix can carry another role without a level: "Nightta" is Stats, while "ta" alone
    // is LevelStats.
    const std::vector<Case> cases = {
        {"Night Shiftpnm", Kind::Encrypted, KeyRole::Stats, "best progress in level Night Shift"},
        {"Nightta", Kind::Encrypted, KeyRole::Stats, "attempts in level Night"},
        {"Night Shifttj", Kind::Encrypted, KeyRole::Stats, "jumps in level Night Shift"},
        {"Nightcs", Kind::Encrypted, KeyRole::Stats, "coins collected in level Night"},
        {"Nightlf", Kind::Encrypted, KeyRole::Stats, "completed level Night"},
        {"Night Shiftco2", Kind::Encrypted, KeyRole::Coin, "coin 2 collected in level Night Shift"},
        // A player's own level, by its id.
        {"my levels/level-1a/pnm", Kind::Encrypted, KeyRole::Stats,
         "best progress in level of the player's own level-1a"},
        {"my levels/level-1a/co0", Kind::Encrypted, KeyRole::Coin,
         "coin 0 collected in level of the player's own level-1a"},
        {"ta", Kind::Encrypted, KeyRole::LevelStats, "attempts over all levels"},
        {"cl", Kind::Encrypted, KeyRole::LevelStats, "levels completed"},
        {"ufSh", Kind::Encrypted, KeyRole::Shapes, "UFO shape index"},
        {"botco", Kind::Encrypted, KeyRole::Colour, "palette index of the second colour"},
        {"{pb_val}", Kind::Encrypted, KeyRole::Settings, "progress bar shown (1 shown)"},
        {"music_vol", Kind::Encrypted, KeyRole::Volume, "music volume x 100"},
        {"@1rate@2", Kind::Encrypted, KeyRole::Review, "rated (1 once rated)"},
        {"SecondLogEvent", Kind::Plain, KeyRole::Stats, "last analytics event of the second group"},
    };
    for (const Case& c : cases) {
        const SavedKeyInfo info = game::SavedKeys::Classify(c.key, levels);
        EXPECT_EQ(info.kind, c.kind) << c.key;
        EXPECT_EQ(info.role, c.role) << c.key;
        EXPECT_EQ(info.meaning, c.meaning) << c.key;
    }
    // Near misses: a coin without a number or with a letter for it, a level not in the list, a
    // level without a suffix, a prefix that is no level, and own-level names with no suffix or an
    // unknown one.
    for (const std::string unknown : {"Nightco", "Nightcox", "Dawnpnm", "Night Shift", "xta", "my levels/x",
                                      "my levels/x/zz"})
        EXPECT_EQ(game::SavedKeys::Classify(unknown, levels).kind, Kind::Unknown) << unknown;
}

// The per-level formats build the names the table recognises, with their roles; no two fixed
// entries share a name.
TEST(SavedKeys, PerLevelFormatsAndUniqueNames) {
    using game::keys::kLevelBestProgress;
    using game::keys::kLevelCoin;
    EXPECT_EQ(kLevelBestProgress.For("Night Shift").name, "Night Shiftpnm");
    EXPECT_EQ(kLevelBestProgress.For("Night Shift").role, KeyRole::Stats);
    EXPECT_EQ(kLevelCoin.For("Night", 2).name, "Nightco2");
    EXPECT_EQ(kLevelCoin.For("Night", 2).role, KeyRole::Coin);
    // One set serves both loops, so a plain name that equals a fixed one fails too. The second
    // part of insert's result is false when the name was already there.
    std::set<std::string_view> names;
    for (const game::FixedKey& k : game::keys::kFixed)
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
    for (const game::PlainKey& k : game::keys::kPlain)
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
}

}  // namespace
