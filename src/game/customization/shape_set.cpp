/*
 * Maps a shape set to its save key and its sprite list, and combines the two in SavedShapeIndex to
 * turn a stored number into a usable index.
 */
#include "game/customization/shape_set.h"

#include <array>

#include "engine/core/log.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"

namespace game {

const FixedKey& ShapeKey(ShapeSet set) {
    // Indexed by the value of ShapeSet, so the order has to follow the enum. Being static, the
    // array outlives the call and the returned reference stays valid.
    static constexpr std::array<FixedKey, kShapeSetCount> kKeys = {
        keys::kCubeShape, keys::kShipShape, keys::kBallShape, keys::kUFOShape, keys::kCoinShape};
    return kKeys[static_cast<std::size_t>(set)];
}

const std::vector<ShapesSprites>& ShapesOf(const CustomizationData& data, ShapeSet set) {
    switch (set) {
        case ShapeSet::Ship:
            return data.shipSprites;
        case ShapeSet::Ball:
            return data.circleSprites;
        case ShapeSet::UFO:
            return data.ufoSprites;
        case ShapeSet::Coin:
            return data.coinSprites;
        case ShapeSet::Cube:
            break;
    }
    return data.cubeSprites;
}

std::int32_t SavedShapeIndex(const CustomizationData& data, ShapeSet set) {
    const std::int32_t index = SaveSystem::LoadValueOr(ShapeKey(set), 0);
    const auto count = static_cast<std::int32_t>(ShapesOf(data, set).size());
    // With 6 shapes, 0 to 5 pass and 6 or -1 gives 0. An empty list gives 0 as well, so callers
    // that index with the result need at least one shape per set.
    if (index >= 0 && index < count) return index;
    engine::Log::Info("saved shape {} under \"{}\" is not one of the {} shapes; showing shape 0",
                      index, ShapeKey(set).name, count);
    return 0;
}

}  // namespace game
