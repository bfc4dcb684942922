// The three coins of a level, children 0, 1 and 2 of one list object. Each coin is a trigger
// tagged "Coin"; "coins" gives their positions in level coordinates.
#include "engine/physics/circle_collider2d.h"
#include "game/level/level_fields.h"
#include "game/level/level_look.h"
#include "game/scenes/prefab_registry.h"

namespace game {

namespace {

void BuildCoinList(engine::GameObject& object, const engine::JsonField& entry) {
    object.setTag("CoinObject");
    const engine::JsonField coins = entry["coins"];
    const std::vector<engine::JsonField> items = coins.Items();
    if (items.size() != 3) coins.Fail("expected exactly three coin positions");
    const engine::Vec2 origin(object.transform().localPosition());
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::GameObject& coin = object.CreateChild("Coin " + std::to_string(i));
        coin.setTag("Coin");
        coin.transform().setLocalPosition(engine::Vec3(ReadVector2(items[i]) - origin, 0));
        coin.AddComponent<engine::CircleCollider2D>(0.5f).setIsTrigger(true);
        AddOutlinedShape(coin, engine::ShapeKind::Circle, {1, 1}, LevelPalette::kCoinInner,
                         LevelPalette::kCoin, 0.14f, 5);
    }
}

const PrefabRegistration kCoinList{"coin_list", PrefabPlacement::Level, BuildCoinList, {"coins"}};

}  // namespace

}  // namespace game
