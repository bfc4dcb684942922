#include "game/scenes/level_ui.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace {

using engine::Vec2;

struct Screen {
    int width, height;
    friend void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};

// The centre of a widget on the screen.
Vec2 Centre(const engine::Behaviour& widget) {
    const auto corners = engine::RectTransform::FrameOf(widget.gameObject()).ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// What a tap at the widget's centre would press: the nearest control at or above the topmost hit.
engine::GameObject* PressedAt(const engine::Behaviour& widget) {
    const auto hits = engine::EventSystem::current()->RaycastAll(Centre(widget));
    if (hits.empty()) return nullptr;
    for (engine::GameObject* o = hits.front().gameObject; o; o = o->parent())
        if (o->GetComponent<engine::Selectable>()) return o;
    return nullptr;
}

// Every graphic drawn under `root` lies on the screen.
void ExpectOnScreen(const engine::GameObject& root, const Screen& s) {
    for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>()) {
        for (const Vec2& c : engine::RectTransform::FrameOf(g->gameObject()).ScreenCorners()) {
            EXPECT_GE(c.x, -0.5f) << g->gameObject().name() << " at " << s.width << "x" << s.height;
            EXPECT_LE(c.x, s.width + 0.5f) << g->gameObject().name();
            EXPECT_GE(c.y, -0.5f) << g->gameObject().name();
            EXPECT_LE(c.y, s.height + 0.5f) << g->gameObject().name();
        }
    }
}

class LevelUITest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        engine_ = std::make_unique<engine::Engine>(o);
        ui_ = game::BuildLevelUI();
    }
    // Shows one menu with everything in it switched on, at rest.
    void Show(engine::GameObject& canvas) {
        canvas.SetActive(true);
        for (const auto& coin : ui_.endMenus.coinsOnUI) coin->SetActive(true);
        engine_->RunFrames(30);
        engine::Tweens::Get().KillAll();
    }

    std::unique_ptr<engine::Engine> engine_;
    game::LevelUI ui_;
};

TEST_P(LevelUITest, EveryMenuFitsTheScreenAndEachControlTakesATapAtItsCentre) {
    // The game's area of the window: all of it, or the 4:3 band of a portrait window.
    const Screen s{engine::Screen::width(), engine::Screen::height()};
    EXPECT_GE(static_cast<float>(s.width), 4.0f / 3 * static_cast<float>(s.height) - 1);
    ExpectOnScreen(ui_.inGameCanvas->gameObject(), s);
    EXPECT_EQ(PressedAt(*ui_.pauseMenu.pauseButton), &ui_.pauseMenu.pauseButton->gameObject());
    // The pause button sits in the top right corner, the bar at the top centre.
    const Vec2 pause = Centre(*ui_.pauseMenu.pauseButton);
    EXPECT_GT(pause.x, s.width * 0.85f);
    EXPECT_GT(pause.y, s.height * 0.8f);
    const Vec2 bar = Centre(*ui_.levelProgressFill);
    EXPECT_NEAR(bar.x, s.width * 0.5f, 1);
    EXPECT_GT(bar.y, s.height * 0.85f);
    // The bar ends short of the pause button.
    EXPECT_LT(engine::RectTransform::FrameOf(*ui_.levelProgressObject).ScreenCorners()[2].x,
              engine::RectTransform::FrameOf(ui_.pauseMenu.pauseButton->gameObject())
                  .ScreenCorners()[0]
                  .x);

    Show(*ui_.pauseMenu.pauseCanvas);
    ExpectOnScreen(*ui_.pauseMenu.pauseCanvas, s);
    for (engine::Selectable* c : std::initializer_list<engine::Selectable*>{
             ui_.pauseMenu.resumeButton.get(), ui_.pauseMenu.menuButton.get(),
             ui_.pauseMenu.autoRetryToggle.get(), ui_.pauseMenu.progressBarToggle.get(),
             ui_.pauseMenu.sfxSlider.get(), ui_.pauseMenu.musicSlider.get()})
        EXPECT_EQ(PressedAt(*c), &c->gameObject()) << c->gameObject().name();
    ui_.pauseMenu.pauseCanvas->SetActive(false);

    Show(*ui_.endMenus.gameOverCanvas);
    ExpectOnScreen(*ui_.endMenus.gameOverCanvas, s);
    for (engine::Button* b : {ui_.endMenus.restartButton.get(), ui_.endMenus.menuButton.get()})
        EXPECT_EQ(PressedAt(*b), &b->gameObject());
    ui_.endMenus.gameOverCanvas->SetActive(false);

    Show(*ui_.endMenus.gameWonCanvas);
    ExpectOnScreen(*ui_.endMenus.gameWonCanvas, s);
    for (engine::Button* b :
         {ui_.endMenus.gameWonRestartButton.get(), ui_.endMenus.gameWonMenuButton.get()})
        EXPECT_EQ(PressedAt(*b), &b->gameObject());
}

TEST_P(LevelUITest, AnOpenMenuTakesTouchesMeantForTheLevelAndThePauseButton) {
    Show(*ui_.pauseMenu.pauseCanvas);
    // The pause button lies under the menu's backdrop.
    EXPECT_EQ(PressedAt(*ui_.pauseMenu.pauseButton), nullptr);
    const auto hits = engine::EventSystem::current()->RaycastAll(
        {GetParam().width * 0.02f, GetParam().height * 0.02f});
    EXPECT_FALSE(hits.empty());  // a touch at the corner lands on the UI, not in the level
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelUITest,
                         ::testing::Values(Screen{1280, 720}, Screen{1024, 768}, Screen{2400, 1080},
                                           Screen{800, 480}, Screen{1280, 800}, Screen{720, 1280},
                                           Screen{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
