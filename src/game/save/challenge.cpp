/*
 * Turns one authored JSON entry into a Challenge, refusing bad values at the field that holds
 * them, and maps challenge types to and from their names through one shared table.
 */
#include "game/save/challenge.h"

#include <array>

#include "game/save/shapes_sprites.h"
#include "game/save/text_lengths.h"

namespace game {

namespace {

// ReadType casts a position in this table to ChallengeType and ChallengeTypeName indexes it by the
// value, so the order must follow the enumerators' values: "Jump" at position 2 is value 2.
constexpr std::array<std::string_view, 6> kTypeNames = {"Level",    "Coin",      "Jump",
                                                        "Attempts", "Completed", "Crash"};

ChallengeType ReadType(const engine::JsonField& field) {
    const std::string name = field.Text();
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == name) return static_cast<ChallengeType>(i);
    field.Fail("expected one of Level, Coin, Jump, Attempts, Completed, Crash, found \"" + name +
               "\"");
}

}  // namespace

std::string_view ChallengeTypeName(ChallengeType type) {
    return kTypeNames[static_cast<std::size_t>(type)];
}

Challenge Challenge::FromJson(const engine::JsonField& json, const engine::SpriteLibrary& sprites) {
    Challenge c;
    c.whatToUnlockSprite = ReadSprite(json["whatToUnlockSprite"], sprites);
    c.lockType = ReadSprite(json["lockType"], sprites);
    c.color = json["color"].Colour();
    c.topColor = json["topColor"].Bool();
    c.challengeName = json["challengeName"].Text(kMaxNameLength);
    c.lockedDescription = json["lockedDescription"].Text(kMaxDescriptionLength);
    c.unlockedDescription = json["unlockedDescription"].Text(kMaxDescriptionLength);
    // A field left out keeps 0. A value such as 101 is refused here, whereas Challenges::FromJson
    // clamps saved progress to 100.
    if (auto p = json.Optional("percentage")) {
        c.percentage = p->Int();
        if (c.percentage < 0 || c.percentage > 100) p->Fail("expected a percentage 0 to 100");
    }
    c.shapeColorUnlocked = json["shapeColorUnlocked"].Text(kMaxNameLength);
    c.challengeType = ReadType(json["challengeType"]);
    return c;
}

}  // namespace game
