/*
 * Checks how the sections of a level are switched on and off as the cube passes turn-off triggers.
 * A trigger switches the next section on at once and queues the section behind it to go off after
 * five seconds, and queued waits run one after another. The tests play small levels and read the
 * active flags of the children of "Sections", which stand in level order.
 */
#include "game/level/level_design_objects_manager.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "game/level/level_fixture.h"

using namespace game;

namespace {

class SectionsTest : public testing_support::LevelTest {
protected:
    engine::GameObject& Sections() {
        return *Spawn().LevelActivated()->gameObject().FindDescendant("Sections");
    }
    // Reads each section's own flag, in level order, as a snapshot that can be compared with an
    // earlier one.
    std::vector<bool> Active() {
        std::vector<bool> on;
        for (const auto& s : Sections().children()) on.push_back(s->activeSelf());
        return on;
    }
};

// Three turn-off triggers close together in section 0, then sections with a block each.
const char* kQuickTriggers = R"({"version": 1, "objects": [
    {"prefab": "terrain", "position": [210, -7], "size": [500, 4]}],
    "sections": [
      {"objects": [{"prefab": "turn_off", "position": [3, 0]},
                   {"prefab": "turn_off", "position": [4, 0]},
                   {"prefab": "turn_off", "position": [5, 0]}]},
      {"objects": [{"prefab": "block", "position": [300, 5]}]},
      {"objects": [{"prefab": "block", "position": [300, 5]}]},
      {"objects": [{"prefab": "block", "position": [300, 5]}]}]})";

TEST_F(SectionsTest, SectionsGoOnAtTriggersAndOffInASeriesOfFiveSeconds) {
    Load(kQuickTriggers);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false, false}));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&]() -> bool { return Active()[1]; }, 200));
    const double first = engine::Time::time();
    // The other two triggers follow within a few frames.
    Frames(20);
    // The triggers are one unit apart and the level moves 10 units a second, so they are met about
    // 6 frames apart and 20 frames cover the remaining two.
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, true}));
    // Off one by one: 5, 10 and 15 s after the triggers (the waits run in series).
    std::vector<double> offAt;
    std::vector<bool> last = Active();
    FramesUntil(
        [&] {
            const std::vector<bool> now = Active();
            // A section that was on in the last snapshot and is off in this one has just been
            // switched off; its time is counted from the first trigger. The limit of 1200 frames
            // is 20 s, beyond the expected 15 s.
            for (std::size_t i = 0; i < now.size(); ++i)
                if (last[i] && !now[i]) offAt.push_back(engine::Time::time() - first);
            last = now;
            return offAt.size() == 3;
        },
        1200);
    ASSERT_EQ(offAt.size(), 3u);
    EXPECT_NEAR(offAt[0], 5, 0.1);
    EXPECT_NEAR(offAt[1], 10, 0.1);
    EXPECT_NEAR(offAt[2], 15, 0.1);
    // Three triggers retire sections 0 to 2, and the last section stays on since no trigger lies
    // behind it.
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(SectionsTest, ATriggerFiresOnceAndIsArmedAgainWhenItsSectionComesBack) {
    Load(kQuickTriggers);
    PlayIntro();
    engine::GameObject& trigger = Sections().child(0).child(0);
    ASSERT_TRUE(FramesUntil([&]() -> bool { return Active()[1]; }, 200));
    EXPECT_FALSE(trigger.GetComponent<engine::BoxCollider2D>()->enabled());
    // Switching the section off and on again by hand stands for its return in a later attempt. The
    // trigger disabled its collider when it fired, and coming back must enable it.
    Sections().child(0).SetActive(false);
    Sections().child(0).SetActive(true);
    EXPECT_TRUE(trigger.GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(SectionsTest, ATriggerPastTheLastSectionIsIgnored) {
    Load(R"({"version": 1, "objects": [
        {"prefab": "terrain", "position": [210, -7], "size": [500, 4]}],
        "sections": [{"objects": [{"prefab": "turn_off", "position": [3, 0]},
                                  {"prefab": "turn_off", "position": [6, 0]}]},
                     {"objects": []}]})");
    PlayIntro();
    // About 6.7 s, enough for the first trigger's five-second wait to end. The second trigger has
    // no next section to switch on, and section 1 must still be on.
    Frames(400);
    EXPECT_EQ(crashes, 0);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true}));
}

}  // namespace
