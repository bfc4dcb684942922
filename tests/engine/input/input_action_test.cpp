/*
 * Feeds made-up pointer events into the input system and checks what reaches action callbacks and
 * the per-frame event list. An injected event waits until a frame runs, then it is listed, raised
 * through onPointer and, if the map is enabled, turned into performed or canceled. Enabling and
 * disabling a map act on its actions at once, with no frame needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine_fixture.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_system.h"

using namespace engine;

namespace {

class InputActionTest : public testing_support::EngineTest {
protected:
    // Injects one event and runs one frame, so the action has reacted by the time this returns.
    void Touch(PointerEvent::Kind kind, Vec2 at = {10, 20}) {
        engine().Use<InputSystem>().Inject({kind, at});
        Frames(1);
    }
};

TEST_F(InputActionTest, TouchActionReportsPressAndReleaseWithPosition) {
    InputActionMap map("Gameplay");
    InputAction& touch = map.AddAction("FingerTouch");
    std::vector<std::string> log;
    touch.performed.Add([&](const CallbackContext& c) {
        log.push_back("performed " + std::to_string(int(c.ReadValue().x)));
    });
    touch.canceled.Add([&](const CallbackContext&) { log.push_back("canceled"); });

    Touch(PointerEvent::Kind::Down);  // map still off
    Touch(PointerEvent::Kind::Up);
    EXPECT_TRUE(log.empty());

    // The earlier press was released while the map was off, so enabling finds no finger down and
    // logs nothing.
    map.Enable();
    Touch(PointerEvent::Kind::Down, {42, 7});
    Touch(PointerEvent::Kind::Down, {50, 7});  // one finger: a second press means nothing
    Touch(PointerEvent::Kind::Up);
    EXPECT_EQ(log, (std::vector<std::string>{"performed 42", "canceled"}));
}

TEST_F(InputActionTest, SwitchingTheMapOffCancelsAndOnAgainPicksUpAHeldFinger) {
    InputActionMap map("Gameplay");
    InputAction& touch = map.AddAction("FingerTouch");
    int performed = 0, canceled = 0;
    touch.performed.Add([&](const CallbackContext&) { ++performed; });
    touch.canceled.Add([&](const CallbackContext&) { ++canceled; });
    map.Enable();
    Touch(PointerEvent::Kind::Down);
    // Disabling cancels the held press on the spot, so whoever saw performed also gets its
    // canceled.
    map.Disable();
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(touch.pressed());
    // The finger is still on the screen when the map comes back.
    map.Enable();
    // One from the real press and one from Enable, which reports the finger still held without a
    // new Down event.
    EXPECT_EQ(performed, 2);
    Touch(PointerEvent::Kind::Up);
    EXPECT_EQ(canceled, 2);
}

TEST_F(InputActionTest, PointerEventsAreListedForTheFrameAndRaised) {
    auto& input = engine().Use<InputSystem>();
    int raised = 0;
    input.onPointer.Add([&](const PointerEvent&) { ++raised; });
    // Both events go into the same frame: neither replaces the other, and the pointer position is
    // that of the later one, (3, 4).
    input.Inject({PointerEvent::Kind::Down, {1, 2}});
    input.Inject({PointerEvent::Kind::Move, {3, 4}});
    Frames(1);
    EXPECT_EQ(input.events().size(), 2u);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(3, 4));
    // A frame with no new input leaves the list empty; events aren't carried over.
    Frames(1);
    EXPECT_TRUE(input.events().empty());
}

}  // namespace
