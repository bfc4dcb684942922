/*
 * Checks the version, then reads the challenges in file order, since reordering them would change
 * which index each one has.
 */
#include "game/save/challenges_data.h"

namespace game {

ChallengesData ChallengesData::FromJson(const engine::JsonField& json,
                                        const engine::SpriteLibrary& sprites) {
    json.RequireVersion(1);
    ChallengesData data;
    for (const engine::JsonField& item : json["challenges"].Items())
        data.challenges.push_back(Challenge::FromJson(item, sprites));
    return data;
}

}  // namespace game
