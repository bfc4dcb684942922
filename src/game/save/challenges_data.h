#pragma once
// The authored challenge definitions, shared by the challenge loader, tracker and screens.
#include <vector>

#include "engine/storage/json_field.h"
#include "game/save/challenge.h"

namespace game {

struct ChallengesData {
    std::vector<Challenge> challenges;

    // {"version": 1, "challenges": [...]}; sprites are names in `sprites`.
    static ChallengesData FromJson(const engine::JsonField& json,
                                   const engine::SpriteLibrary& sprites);
};

}  // namespace game
