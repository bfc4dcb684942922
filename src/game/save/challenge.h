#pragma once
// One authored challenge. Its position in ChallengesData::challenges is its challenge index.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite_library.h"
#include "engine/storage/json_field.h"
#include "game/common/types.h"

namespace game {

struct Challenge {
    // The reward fields (the two sprites, color, topColor, shapeColorUnlocked) are shown by the
    // challenge screens only; completing a challenge unlocks nothing.
    engine::SpriteRef whatToUnlockSprite;
    engine::SpriteRef lockType;
    engine::Color color;
    bool topColor = false;
    std::string challengeName;
    std::string lockedDescription;
    std::string unlockedDescription;
    // Current progress 0..100: filled from the progress file at start, updated with every save.
    std::int32_t percentage = 0;
    std::string shapeColorUnlocked;
    ChallengeType challengeType = ChallengeType::Level;

    // Strict authored form; `percentage` may be left out (0). The sprites are names in `sprites`.
    static Challenge FromJson(const engine::JsonField& json, const engine::SpriteLibrary& sprites);
};

// "Level", "Coin", "Jump", "Attempts", "Completed", "Crash".
std::string_view ChallengeTypeName(ChallengeType type);

}  // namespace game
