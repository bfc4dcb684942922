// The three coins of a level, children 0, 1 and 2 of one list object. Each coin is a trigger
// tagged "Coin"; "coins" gives their positions in level coordinates. A coin carries its look on a
// child: the coin shape the player picked ("coSh"), spun and coloured gold or white by CoinLook; a
// glow that runs while it waits and a burst for its
// collection, each effect on its own child so the coin can leave them behind on the level.
#include <fmt/format.h>

#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_system.h"
#include "game/common/tags.h"
#include "game/customization/two_part_shape.h"
#include "game/level/level_fields.h"
#include "game/level/prefab_registry.h"
#include "game/progress/coin_look.h"
#include "game/progress/coin_manager.h"
#include "game/progress/list_of_coins_in_level.h"
#include "game/save/game_data.h"

namespace game {

namespace {

engine::ParticleSystem& AddGlow(engine::GameObject& coin) {
    engine::ParticleSystem::Settings s;
    s.duration = 1;
    s.looping = true;
    s.lifetime = {0.5f, 0.9f};
    s.startSpeed = {0.3f, 0.8f};
    s.startSize = {0.08f, 0.16f};
    s.startColor = engine::Color(1, 0.92f, 0.45f, 0.9f);
    s.endColor = engine::Color(1, 0.92f, 0.45f, 0);
    s.emissionRate = 10;
    s.spawnBox = {0.8f, 0.8f};
    s.space = engine::ParticleSystem::SimulationSpace::World;
    s.shape = engine::ShapeKind::Circle;
    s.maxParticles = 24;
    s.playOnAwake = true;
    engine::GameObject& glow = coin.CreateChild("Glow");
    return glow.AddComponent<engine::ParticleSystem>(s, 4);
}

engine::ParticleSystem& AddBurst(engine::GameObject& coin) {
    engine::ParticleSystem::Settings s;
    s.duration = 0.6f;
    s.lifetime = {0.35f, 0.6f};
    s.startSpeed = {3, 6};
    s.startSize = {0.12f, 0.24f};
    s.startColor = engine::Color(1, 0.84f, 0.1f, 1);
    s.endColor = engine::Color(1, 1, 1, 0);
    s.endSizeFactor = 0.3f;
    s.bursts = {{0, 16}};
    s.space = engine::ParticleSystem::SimulationSpace::World;
    s.shape = engine::ShapeKind::Circle;
    s.maxParticles = 16;
    engine::GameObject& burst = coin.CreateChild("Burst");
    return burst.AddComponent<engine::ParticleSystem>(s, 6);
}

void BuildCoin(engine::GameObject& coin, int index) {
    coin.setTag(tags::kCoin);
    auto& collider = coin.AddComponent<engine::CircleCollider2D>(0.5f);
    collider.setIsTrigger(true);
    const TwoPartShape& look = TwoPartShape::AddTo(
        coin, ShapeSet::Coin, GameData::Get().customizationData, 5, TwoPartShape::Tint::Kept);
    auto& animator =
        coin.AddComponent<CoinLook>(look.firstPart(), look.secondPart(), kGoldCoinLook);
    engine::ParticleSystem& glow = AddGlow(coin);
    engine::ParticleSystem& burst = AddBurst(coin);
    coin.AddComponent<CoinManager>(
        CoinManager::SceneRefs{{&glow, &burst}, &collider, index, &animator});
}

void BuildCoinList(engine::GameObject& object, const engine::JsonField& entry) {
    object.setTag(tags::kCoinObject);
    const engine::JsonField coins = entry["coins"];
    const std::vector<engine::JsonField> items = coins.Items();
    if (items.size() != ListOfCoinsInLevel::kCoinCount)
        coins.Fail("expected exactly three coin positions");
    const engine::Vec2 origin(object.transform().localPosition());
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::GameObject& coin = object.CreateChild("Coin " + std::to_string(i));
        coin.transform().setLocalPosition(engine::Vec3(ReadVector2(items[i]) - origin, 0));
        BuildCoin(coin, static_cast<int>(i));
    }
    object.AddComponent<ListOfCoinsInLevel>(kWhiteCoinLook);
}

// Every coin must be within reach: between the start and the end checkpoint, and not beyond the
// height where a falling character's attempt ends.
void CheckCoinList(const engine::GameObject&, const engine::JsonField& entry,
                   const LevelLayout& layout) {
    for (const engine::JsonField& coin : entry["coins"].Items()) {
        const engine::Vec2 p = ReadVector2(coin);
        if (layout.Reaches(p)) continue;
        coin.Fail(fmt::format(
            "a coin at [{}, {}] is out of reach (coins lie from x {} to {}, between y {} and {})",
            p.x, p.y, layout.startX, layout.endX ? fmt::format("{}", *layout.endX) : "the end",
            layout.lowestSolid - LevelLayout::kFallMargin,
            layout.highestSolid + LevelLayout::kHeadroom));
    }
}

// One list per level: its coins' saved keys are numbered within the level.
const PrefabRegistration kCoinList{{.name = "coin_list",
                                    .placement = PrefabPlacement::Level,
                                    .build = BuildCoinList,
                                    .fields = {"coins"},
                                    .aliases = {},
                                    .onePerLevel = true,
                                    .check = CheckCoinList}};

}  // namespace

}  // namespace game
