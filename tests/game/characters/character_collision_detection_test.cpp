/*
 * Checks which contacts end the cube's attempt and that checkpoints and crashes are announced
 * once. The first test hands made-up contacts straight to the collision handler, so tag, normal
 * and level state can be varied without physics. The other two play a real level until the cube
 * reaches the checkpoint or the spike, then run on to see that the fixture's win and crash counts
 * stay at one.
 */
#include "game/characters/character_collision_detection.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/level/level_fixture.h"
#include "game/state/level_manager.h"

using namespace game;
using engine::Vec2;

namespace {

class CharacterCollisionDetectionTest : public testing_support::LevelTest {
protected:
    // Reports a solid contact with a collider tagged `tag` whose normal is `n`.
    void Touch(const char* tag, Vec2 n) {
        // The tag can be reached only through the collider's object, so that object has to live
        // until the handler has returned.
        engine::GameObject& o = engine::GameObject::Create("touched");
        o.setTag(tag);
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        engine::Collision2D c;
        c.collider = &box;
        c.contactCount = 1;
        c.contacts[0].normal = n;
        CubeObject().GetComponent<CharacterCollisionDetection>()->OnCollisionEnter2D(c);
        engine::Destroy(o);
    }
};

TEST_F(CharacterCollisionDetectionTest, DirectionOfGroundContactsDecidesForTheCube) {
    Load(Flat());
    struct Case {
        const char* tag;
        Vec2 normal;
        LevelState state;
        bool dies;
    };
    // A normal of (0, 1) means the cube landed on top. That is harmless in Forward and deadly in
    // Gravity, where (0, -1) is the landing instead. Sideways hits on Platform and Terrain kill,
    // an Obstacle kills even from a landing, and an untagged object does nothing.
    const Case cases[] = {
        {"Platform", {0, 1}, LevelState::Forward, false},
        {"Platform", {0, -1}, LevelState::Forward, true},
        {"Terrain", {0, -0.5f}, LevelState::Forward, true},
        {"Platform", {0, 1}, LevelState::Gravity, true},
        {"Platform", {0, -1}, LevelState::Gravity, false},
        {"ExtraTerrain", {-0.9f, 0.44f}, LevelState::Forward, false},
        {"Platform", {-1, 0}, LevelState::Forward, true},
        {"Terrain", {0.95f, 0.3f}, LevelState::Mirrored, true},
        {"Obstacle", {0, 1}, LevelState::Forward, true},
        {"Untagged", {-1, 0}, LevelState::Forward, false},
    };
    for (const Case& c : cases) {
        LevelManager::Instance()->SetLevelState(c.state);
        // All rows share one loaded level, so each is judged by the difference: a deadly contact
        // must add exactly one crash, whatever came before.
        const int before = crashes;
        Touch(c.tag, c.normal);
        EXPECT_EQ(crashes - before, c.dies ? 1 : 0)
            << c.tag << " (" << c.normal.x << ", " << c.normal.y << ")";
    }
}

TEST_F(CharacterCollisionDetectionTest, EnteringTheEndCheckpointIsAnnouncedOncePerEntry) {
    Load(R"({"version": 1, "objects": [
        {"prefab": "terrain", "position": [210, -7], "size": [500, 4]},
        {"prefab": "end_checkpoint", "position": [12, 0]}],
        "sections": [{"objects": []}]})");
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return wins > 0; }, 200));
    // The terrain goes on far past the checkpoint, so the cube can run on and a repeated
    // announcement would be counted.
    Frames(120);
    EXPECT_EQ(wins, 1);
}

TEST_F(CharacterCollisionDetectionTest, RunningIntoASpikeEndsTheAttemptOnce) {
    Load(Flat(R"({"prefab": "spike", "position": [8, -4.5]})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return crashes > 0; }, 200));
    // Runs on after the hit, so that a second report from the same spike would be counted.
    Frames(20);
    EXPECT_EQ(crashes, 1);
    // The attempt stops there: the level halts and the cube is gone until the restart.
    const float x = RootX();
    // A level still running would move the root within these frames, so an unchanged x shows the
    // halt.
    Frames(20);
    EXPECT_EQ(RootX(), x);
    EXPECT_FALSE(CubeObject().activeSelf());
}

}  // namespace
