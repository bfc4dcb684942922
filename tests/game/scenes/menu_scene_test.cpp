#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/headless_play_fixture.h"
#include "game/state/game_manager.h"

namespace {

using MenuSceneTest = testing_support::HeadlessPlayTest;

TEST_F(MenuSceneTest, ThePlayButtonEntersTheFirstLevel) {
    engine::GameObject* play = nullptr;
    for (const auto& root : engine().world().roots())
        if (auto* found = root->FindDescendant("Play Button")) play = found;
    ASSERT_NE(play, nullptr);
    const auto c = engine::RectTransform::FrameOf(*play).ScreenCorners();
    const engine::Vec2 centre = (c[0] + c[2]) * 0.5f;
    auto& input = engine().Use<engine::InputSystem>();
    input.Inject({engine::PointerEvent::Kind::Down, centre});
    engine().Frame(1.0 / 60);
    input.Inject({engine::PointerEvent::Kind::Up, centre});
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene);
    EXPECT_EQ(game::GameManager::Instance()->LevelSelected(), 0);
}

}  // namespace
