#pragma once
// Look of one level: the background colour steps and how fast they blend.
#include <vector>

#include "engine/core/math.h"
#include "engine/storage/json_field.h"

namespace game {

struct LevelData {
    std::vector<engine::Color> backgroundColors;
    std::vector<float> progressPercentage;
    float lerpSpeed = 0;

    static LevelData FromJson(const engine::JsonField& json);
};

}  // namespace game
