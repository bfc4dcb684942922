/*
 * Drives the engine frame by frame to check scene changes: when they take effect, what survives
 * them, the order of their events, and that a level's timing does not depend on what ran before
 * it. Scenes are registered as functions that fill the world. The components report through static
 * members, which outlive their objects, so a test resets them just before the part it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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
    Marker::destroyed = 0;
    scenes.LoadScene(1);
    EXPECT_EQ(scenes.activeScene().buildIndex, 0);  // not before the end of the frame
    Frames(1);
    EXPECT_EQ(scenes.activeScene().buildIndex, 1);
    EXPECT_EQ(Marker::destroyed, 1);
    std::vector<std::string> names;
    for (auto& r : engine().world().roots()) names.push_back(r->name());
    EXPECT_EQ(names, (std::vector<std::string>{"keeper", "level-thing"}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"->Menu", "loaded Menu", "Menu->Level", "loaded Level"}));
    EXPECT_THROW(scenes.LoadScene(7), std::out_of_range);
    // The handlers hold the local events vector by reference while the event lists are static, so
    // a handler left behind would write to a dead vector.
    SceneManager::sceneLoaded.Remove(a);
    SceneManager::activeSceneChanged.Remove(b);
}

// Starts, in its tenth physics step, a one-second wait, as a crash starts its death effect;
// notes the frame of the scene at which each step and the wait's end come.
struct CrashTimer : Behaviour {
    static inline std::vector<std::uint64_t> marks;
    std::uint64_t loadedAt = Time::frameCount();
    int steps = 0;
    void FixedUpdate() override {
        marks.push_back(Time::frameCount() - loadedAt);
        if (++steps == 10) StartSequence(Wait());
    }
    Sequence Wait() {
        co_await WaitForSeconds(1);
        // The 1000 sets the end of the wait apart from the step marks, which stay far below it in
        // a 90-frame run: an end in frame 72 is noted as 1072.
        marks.push_back(1000 + Time::frameCount() - loadedAt);
    }
};

TEST_F(SceneTest, AScenePlaysAlikeHoweverLongTheSceneBeforeItRan) {
    auto& scenes = engine().scenes();
    scenes.Register(0, "Menu", [] {});
    scenes.Register(1, "Level", [] { GameObject::Create("timer").AddComponent<CrashTimer>(); });
    std::vector<std::uint64_t> first;
    // Frames of 1/60 s against steps of 1/50 s: the menus before leave every phase behind.
    for (int menuFrames = 0; menuFrames < 8; ++menuFrames) {
        scenes.LoadSceneNow(0);
        // A frame is 5/300 s and a step 6/300 s, so the time left over towards the next step
        // changes with each menu frame and repeats after six.
        Frames(menuFrames);
        scenes.LoadScene(1);
        Frames(1);
        CrashTimer::marks.clear();
        Frames(90);
        const std::vector<std::uint64_t>& marks = CrashTimer::marks;
        ASSERT_FALSE(marks.empty());
        // Without this check, rounds in which the wait never ended would still compare equal.
        EXPECT_EQ(std::count_if(marks.begin(), marks.end(), [](auto m) { return m >= 1000; }), 1)
            << "the wait did not end, after " << menuFrames << " menu frames";
        if (menuFrames == 0)
            first = marks;
        else
            EXPECT_EQ(marks, first) << "after " << menuFrames << " menu frames";
    }
}

}  // namespace
