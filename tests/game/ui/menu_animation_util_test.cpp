#include "game/ui/menu_animation_util.h"

#include <gtest/gtest.h>

#include "engine/core/engine_fixture.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

using game::MenuAnimationUtil;

// A dialog as the menus build it: a hidden canvas holding the panel that pops. The game is
// paused throughout (time scale 0), as it is while the pause menu is used.
class MenuAnimationUtilTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &engine::Canvas::Create("Dialog Canvas").gameObject();
        panel_ = &engine::RectTransform::Create(*canvas_, "Panel");
        canvas_->SetActive(false);
        engine::Time::setTimeScale(0);
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        EngineTest::TearDown();
    }
    float Scale() const { return panel_->transform().localScale().x; }
    // Frames of 1/64 s: eight of them make the 0.125 s animation exactly.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine().Frame(1.0 / 64);
    }

    engine::GameObject* canvas_ = nullptr;
    engine::RectTransform* panel_ = nullptr;
};

TEST_F(MenuAnimationUtilTest, PopsInFromHalfSizeWithAnOvershootOnRealTime) {
    MenuAnimationUtil::AnimateGameMenuIn(*panel_, *canvas_);
    EXPECT_TRUE(canvas_->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.5f);

    float largest = 0;
    for (int i = 0; i < 7; ++i) {
        Step(1);
        largest = std::max(largest, Scale());
        EXPECT_EQ(panel_->transform().localScale(), engine::Vec3(Scale()));  // uniform
    }
    EXPECT_GT(largest, 1.0f);  // back-out easing passes full size before settling
    Step(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(MenuAnimationUtilTest, PopsOutThenHidesTheCanvasWhenDone) {
    canvas_->SetActive(true);
    MenuAnimationUtil::AnimateGameMenuOut(*panel_, *canvas_);
    Step(1);
    EXPECT_GT(Scale(), 1.0f);  // back-in easing swells a little before it shrinks
    Step(6);
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_TRUE(canvas_->activeSelf());  // still shown until the animation completes
    Step(1);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_FALSE(canvas_->activeSelf());
}

TEST_F(MenuAnimationUtilTest, AnInAndAnOutStartedTogetherBothFinishAndTheCanvasEndsHidden) {
    MenuAnimationUtil::AnimateGameMenuIn(*panel_, *canvas_);
    Step(3);
    MenuAnimationUtil::AnimateGameMenuOut(*panel_, *canvas_);
    Step(5);  // the in is over; the out runs on
    EXPECT_TRUE(canvas_->activeSelf());
    Step(3);
    EXPECT_FALSE(canvas_->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

TEST_F(MenuAnimationUtilTest, AnOutWhoseCanvasWentAwayEndsQuietly) {
    canvas_->SetActive(true);
    MenuAnimationUtil::AnimateGameMenuOut(*panel_, *canvas_);
    const engine::Ref<engine::GameObject> canvas(canvas_);
    engine::Destroy(*canvas_);
    Step(12);
    EXPECT_EQ(canvas.get(), nullptr);
    // The panel's animation ended with it, and its completion never ran on the gone canvas.
    EXPECT_EQ(engine::Tweens::Get().activeCount(), 0u);
}

}  // namespace
