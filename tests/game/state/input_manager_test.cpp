#include "game/state/input_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

using namespace engine;
using game::InputManager;

namespace {

class InputManagerTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        manager_ = &GameObject::Create("InputManager").AddComponent<InputManager>();
        pressId_ = InputManager::OnFingerPressedDown.Add([this] { ++presses_; });
        Image& pause = Box(PixelCanvas().gameObject(), "Pause", {1180, 620}, {80, 80});
        // The box starts at (1180, 620) and is 80 wide and high, so its centre is 40 further on
        // each axis.
        pauseCentre_ = {1220, 660};
        (void)pause;
    }
    void TearDown() override {
        InputManager::OnFingerPressedDown.Remove(pressId_);
        UiTest::TearDown();
    }
    InputManager* manager_ = nullptr;
    int presses_ = 0;
    Event<>::Id pressId_ = 0;
    Vec2 pauseCentre_;
};

TEST_F(InputManagerTest, APressOffTheUiHoldsTheFingerAndIsAnnounced) {
    EXPECT_EQ(InputManager::Instance(), manager_);
    Pointer(PointerEvent::Kind::Down, {300, 300});
    EXPECT_TRUE(manager_->IsFingerPressedDown());
    EXPECT_EQ(presses_, 1);
    // Ending over a button still frees the finger.
    Pointer(PointerEvent::Kind::Move, pauseCentre_);
    Pointer(PointerEvent::Kind::Up, pauseCentre_);
    EXPECT_FALSE(manager_->IsFingerPressedDown());
    EXPECT_EQ(presses_, 1);
}

TEST_F(InputManagerTest, APressThatBeginsOnTheUiIsIgnoredEvenWhenItSlidesOff) {
    Pointer(PointerEvent::Kind::Down, pauseCentre_);
    // Where the press began decides: moving to open ground does not turn it into a gameplay press.
    Pointer(PointerEvent::Kind::Move, {300, 300});
    EXPECT_FALSE(manager_->IsFingerPressedDown());
    EXPECT_EQ(presses_, 0);
    Pointer(PointerEvent::Kind::Up, {300, 300});
    EXPECT_FALSE(manager_->IsFingerPressedDown());
}

TEST_F(InputManagerTest, WithTheGameplayMapOffTouchesDoNothing) {
    manager_->DisableGameplayActionMap();
    Tap({300, 300});
    EXPECT_EQ(presses_, 0);
    // Switching the map off while held lets the finger go.
    manager_->EnableGameplayActionMap();
    // No Up follows in this test, so the later checks show the effect of the switches and not of a
    // lifted finger.
    Pointer(PointerEvent::Kind::Down, {300, 300});
    manager_->DisableGameplayActionMap();
    EXPECT_FALSE(manager_->IsFingerPressedDown());
    // Switching the behaviour off switches the map off too.
    manager_->EnableGameplayActionMap();
    EXPECT_TRUE(manager_->IsFingerPressedDown());  // the finger is still down
    manager_->setEnabled(false);
    EXPECT_FALSE(manager_->IsFingerPressedDown());
}

// A press released before any physics step has run still reads as held until one has, so every
// form that polls the flag sees it; with the map switched off it is dropped.
TEST_F(InputManagerTest, AQuickTapReadsAsHeldUntilAPhysicsStepHasRun) {
    struct Case {
        const char* name;
        bool switchOff;
        bool heldAfterTheFrame;
    };
    for (const Case c : {Case{"tap", false, true}, Case{"tap, then the map off", true, false}}) {
        SCOPED_TRACE(c.name);
        auto& input = engine().Use<InputSystem>();
        input.Inject({PointerEvent::Kind::Down, {300, 300}});
        input.Inject({PointerEvent::Kind::Up, {300, 300}});
        engine().Frame(0);  // a frame that takes no physics step
        if (c.switchOff) manager_->DisableGameplayActionMap();
        EXPECT_EQ(manager_->IsFingerPressedDown(), c.heldAfterTheFrame);
        Frames(2);  // a step runs: the tap has been seen
        EXPECT_FALSE(manager_->IsFingerPressedDown());
        manager_->EnableGameplayActionMap();
    }
    EXPECT_EQ(presses_, 2);
}

}  // namespace
