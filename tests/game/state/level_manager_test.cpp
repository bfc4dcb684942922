/*
 * Checks that the level manager announces each SetLevelState() call, even one that sets the
 * current state, and that the first live manager holds the Instance() slot.
 */
#include "game/state/level_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine_fixture.h"

using namespace game;

namespace {

using LevelManagerTest = testing_support::EngineTest;

TEST_F(LevelManagerTest, EveryChangeIsAnnouncedEvenWithoutAChange) {
    auto& lm = engine::GameObject::Create("LevelManager").AddComponent<LevelManager>();
    EXPECT_EQ(LevelManager::Instance(), &lm);
    EXPECT_EQ(lm.GetLevelState(), LevelState::Forward);
    std::vector<LevelState> heard;
    auto id = LevelManager::OnLevelStateChanged.Add([&](LevelState s) { heard.push_back(s); });
    lm.SetLevelState(LevelState::Forward);
    lm.SetLevelState(LevelState::Gravity);
    EXPECT_EQ(heard, (std::vector<LevelState>{LevelState::Forward, LevelState::Gravity}));
    EXPECT_EQ(lm.GetLevelState(), LevelState::Gravity);
    // The handler refers to the local vector and the event is static, so it must not stay
    // registered after the test.
    LevelManager::OnLevelStateChanged.Remove(id);
}

TEST_F(LevelManagerTest, TheFirstLiveManagerKeepsTheSlotUntilDestroyed) {
    auto& first = engine::GameObject::Create("a").AddComponent<LevelManager>();
    engine::GameObject::Create("b").AddComponent<LevelManager>();
    EXPECT_EQ(LevelManager::Instance(), &first);
    engine::Destroy(first.gameObject());
    // Destruction takes effect with the frame. The slot is then empty: b, created while it was
    // taken, does not inherit it.
    Frames(1);
    EXPECT_EQ(LevelManager::Instance(), nullptr);
    auto& third = engine::GameObject::Create("c").AddComponent<LevelManager>();
    EXPECT_EQ(LevelManager::Instance(), &third);
}

}  // namespace
