/*
 * Checks when a Ref reports its target as gone, which depends on what was destroyed. A behaviour
 * destroyed alone stays alive to its Ref until the frame ends, and its object lives on. Destroying
 * the object ends the Ref to its behaviour at once, before any frame runs.
 */
#include <gtest/gtest.h>

#include "engine/core/engine_fixture.h"
#include "engine/core/game_object.h"

namespace {

using RefTest = testing_support::EngineTest;

struct Probe : engine::Behaviour {};

TEST_F(RefTest, ABehaviourDestroyedAloneIsSeenAsGoneWhileItsObjectLives) {
    auto& object = engine::GameObject::Create("holder");
    auto& probe = object.AddComponent<Probe>();
    engine::Ref<Probe> ref(&probe);
    engine::Ref<engine::GameObject> objectRef(&object);
    engine::Destroy(probe);
    EXPECT_TRUE(ref.alive());  // removal happens at the end of the frame
    Frames(1);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(objectRef.alive());
}

TEST_F(RefTest, ABehaviourRefEndsWithItsObject) {
    auto& object = engine::GameObject::Create("holder");
    engine::Ref<Probe> ref(&object.AddComponent<Probe>());
    engine::Destroy(object);
    EXPECT_FALSE(ref.alive());  // a destroyed object counts as gone at once
    Frames(1);
    EXPECT_FALSE(ref.alive());
}

}  // namespace
