#include "game/scenes/level_refused_notice.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/flow/level_menus_fixture.h"

namespace {

using LevelRefusedNoticeTest = testing_support::LevelMenusTest;

// A level whose file has gone: the scene says so, naming the level and the file, and offers
// nothing to pause; its button, or Escape once the intro would be over, leads back to the menu.
TEST_F(LevelRefusedNoticeTest, AMissingLevelFileIsSaidInTheWindowAndLeadsBackToTheMenu) {
    std::filesystem::remove(dataFolder() / "level.json");
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "the button");
        gm().EnterScene(game::kMenuScene);
        Frames(2);
        gm().EnterScene(game::kLevelScene);
        Frames(2);
        ASSERT_EQ(ActiveScene(), game::kLevelScene);
        engine::GameObject* notice = nullptr;
        for (engine::Text* t : engine().world().FindObjectsOfType<engine::Text>())
            if (t->text().find("level.json: cannot be read") != std::string::npos)
                notice = &t->gameObject();
        ASSERT_NE(notice, nullptr);
        for (engine::Button* b : engine().world().FindObjectsOfType<engine::Button>())
            EXPECT_NE(b->gameObject().name(), "Pause Button") << "a pause button over no level";
        engine::Button* back = nullptr;
        for (engine::Button* b : engine().world().FindObjectsOfType<engine::Button>())
            if (b->gameObject().name() == "Menu" && b->gameObject().parent() == notice->parent())
                back = b;
        ASSERT_NE(back, nullptr);
        if (byKey) {
            RealSeconds(3);
            engine().Use<engine::InputSystem>().InjectKey(engine::Key::Escape);
            Frames(1);
            EXPECT_NE(gm().GetGameState(), game::GameState::Paused);
        } else {
            Tap(*back);
        }
        Frames(1);
        EXPECT_EQ(ActiveScene(), game::kMenuScene);
    }
}

}  // namespace
