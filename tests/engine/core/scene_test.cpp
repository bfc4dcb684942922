/*
 * Registers two scenes as builder functions, loads one at once and the other through the deferred
 * path, then checks which objects survive and which events were raised. The request for the second
 * scene takes effect when the frame ends: the old scene's objects are destroyed, the persistent
 * one stays, and the new builder runs.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace engine;

namespace {

struct Marker : Behaviour {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

using SceneTest = testing_support::EngineTest;

TEST_F(SceneTest, LoadReplacesSceneAtEndOfFrameKeepingPersistentObjects) {
    auto& scenes = engine().scenes();
    scenes.Register(0, "Menu", [] { GameObject::Create("menu-thing").AddComponent<Marker>(); });
    scenes.Register(1, "Level", [] { GameObject::Create("level-thing"); });
    std::vector<std::string> events;
    auto a = SceneManager::sceneLoaded.Add(
        [&](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name); });
    auto b = SceneManager::activeSceneChanged.Add(
        [&](Scene from, Scene to) { events.push_back(from.name + "->" + to.name); });

    scenes.LoadSceneNow(0);
    auto& keeper = GameObject::Create("keeper");
    keeper.DontDestroyOnLoad();
    // The counter is static and shared by all markers, so it's zeroed just before the load under
    // test.
    Marker::destroyed = 0;
    scenes.LoadScene(1);
    EXPECT_EQ(scenes.activeScene().buildIndex, 0);  // not before the end of the frame
    Frames(1);
    EXPECT_EQ(scenes.activeScene().buildIndex, 1);
    EXPECT_EQ(Marker::destroyed, 1);
    std::vector<std::string> names;
    for (auto& r : engine().world().roots()) names.push_back(r->name());
    EXPECT_EQ(names, (std::vector<std::string>{"keeper", "level-thing"}));
    // For each load the active scene changes before "loaded" is raised; the first change comes
    // from a scene with an empty name.
    EXPECT_EQ(events,
              (std::vector<std::string>{"->Menu", "loaded Menu", "Menu->Level", "loaded Level"}));
    EXPECT_THROW(scenes.LoadScene(7), std::out_of_range);
    // The handlers capture the local events vector by reference and the signals outlive this test,
    // so they must come off before it returns.
    SceneManager::sceneLoaded.Remove(a);
    SceneManager::activeSceneChanged.Remove(b);
}

}  // namespace
