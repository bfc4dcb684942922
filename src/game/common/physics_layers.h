#pragma once
// The physics layers the game puts objects on, and the masks made from them. A mask is never
// typed as a number: it is derived from the layers it selects.
#include "engine/physics/physics_types.h"

namespace game::layers {

// Layer 5 holds the UI; its number is also the bit pattern the pointer test compares against.
inline constexpr int kUI = 5;
inline constexpr int kPlatform = 6;
inline constexpr int kTerrain = 8;
inline constexpr int kExtraTerrain = 9;

constexpr engine::LayerMask MaskOf(int layer) {
    return engine::LayerMask{1} << layer;
}

// Everything a character can stand on: platforms, terrain and extra terrain.
inline constexpr engine::LayerMask kGroundMask =
    MaskOf(kPlatform) | MaskOf(kTerrain) | MaskOf(kExtraTerrain);
static_assert(kGroundMask == 832);

}  // namespace game::layers
