/*
 * Reads a level's look from JSON, appending both lists in file order so that each entry keeps its
 * position.
 */
#include "game/save/level_data.h"

namespace game {

LevelData LevelData::FromJson(const engine::JsonField& json) {
    LevelData d;
    for (const engine::JsonField& item : json["backgroundColors"].Items())
        d.backgroundColors.push_back(item.Colour());
    for (const engine::JsonField& item : json["progressPercentage"].Items())
        d.progressPercentage.push_back(item.Float());
    d.lerpSpeed = json["lerpSpeed"].Float();
    return d;
}

}  // namespace game
