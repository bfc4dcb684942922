#pragma once
// The five shape sets of the character tab, in tab order, each with its saved key (shapes key).
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/save/customization_data.h"
#include "game/save/save_key.h"

namespace game {

enum class ShapeSet { Cube = 0, Ship = 1, Ball = 2, UFO = 3, Coin = 4 };
inline constexpr int kShapeSetCount = 5;

// The saved entry of the set's shape index.
const FixedKey& ShapeKey(ShapeSet set);
// The set's shapes in `data`: cubeSprites, shipSprites, circleSprites, ufoSprites, coinSprites.
const std::vector<ShapesSprites>& ShapesOf(const CustomizationData& data, ShapeSet set);
// The saved shape of `set`: 0 when none is saved, and 0 with a log line when the saved index lies
// outside the set (a store edited by hand, or a set that shrank).
std::int32_t SavedShapeIndex(const CustomizationData& data, ShapeSet set);

}  // namespace game
