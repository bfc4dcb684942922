/*
 * Tests events whose subscriber list changes during a raise, and sequences that the engine resumes
 * frame by frame. Runner writes a log line around each wait, and the tests step a fixed number of
 * frames, 60 to the second, and compare the log. Switching an object off ends its sequences for
 * good.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

TEST(EventTest, SubscribersMayChangeTheListWhileItIsRaised) {
    Event<int> ev;
    std::vector<std::string> log;
    Event<int>::Id second = 0;
    ev.Add([&](int v) {
        log.push_back("first " + std::to_string(v));
        // The id is captured by reference because the second subscriber is added only after this
        // lambda exists.
        ev.Remove(second);  // removed before its turn: not called
        ev.Add([&](int) { log.push_back("added"); });
    });
    second = ev.Add([&](int) { log.push_back("second"); });
    ev.Raise(1);
    EXPECT_EQ(log, std::vector<std::string>{"first 1"});
    log.clear();
    ev.Raise(2);
    // "first 2" and the one subscriber added during the first raise. The one added during this
    // raise waits for the next.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "added");
    int owner = 0;
    ev.Add([&](int) { log.push_back("owned"); }, &owner);
    ev.RemoveAll(&owner);
    log.clear();
    ev.Raise(3);
    // Counts only this entry, since the earlier subscribers still write to the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "owned"), 0);
}

struct Runner : Behaviour {
    std::vector<std::string> log;
    Sequence Steps() {
        log.push_back("first");
        co_await NextFrame{};
        log.push_back("next-frame " + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(0.5);
        log.push_back("game " + std::to_string(Time::frameCount()));
        co_await WaitForSecondsRealtime(0.5);
        log.push_back("real " + std::to_string(Time::frameCount()));
        co_await Inner();
        log.push_back("after-inner");
    }
    Sequence Inner() {
        log.push_back("inner");
        co_await WaitForSeconds(0.1);
        log.push_back("inner-done");
    }
    Sequence Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

using SequenceTest = testing_support::EngineTest;

TEST_F(SequenceTest, FirstStepRunsInsideStartThenWaitsInOrder) {
    auto& r = GameObject::Create().AddComponent<Runner>();
    r.StartSequence(r.Steps());
    ASSERT_EQ(r.log, std::vector<std::string>{"first"});
    Frames(1);
    // The first step ran during StartSequence, so one frame is enough to pass NextFrame.
    EXPECT_EQ(r.log.back(), "next-frame 1");
    Frames(30);  // 0.5 s of game time after frame 1
    EXPECT_EQ(r.log.back(), "game 31");
    // Game time stops, real time goes on.
    Time::setTimeScale(0);
    // 30 frames are 0.5 s of real time, so the wait begun in frame 31 ends in frame 61.
    Frames(30);
    ASSERT_EQ(r.log.size(), 5u);
    EXPECT_EQ(r.log[3], "real 61");
    EXPECT_EQ(r.log[4], "inner");  // the nested sequence's first step ran at once
    Frames(60);
    EXPECT_EQ(r.log.back(), "inner");  // waits 0.1 game seconds, which stand still
    Time::setTimeScale(1);
    // 0.1 s is 6 frames; the seventh is a margin.
    Frames(7);
    EXPECT_EQ(r.log.back(), "after-inner");
    EXPECT_EQ(engine().scheduler().size(), 0u);
}

TEST_F(SequenceTest, StopsWithItsObjectOrByHandle) {
    auto& o = GameObject::Create();
    auto& r = o.AddComponent<Runner>();
    auto h = r.StartSequence(r.Forever());
    Frames(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(r.log.size(), 3u);
    o.SetActive(false);
    // Switching the object on again does not revive the sequence.
    o.SetActive(true);
    Frames(2);
    EXPECT_EQ(r.log.size(), 3u);
    EXPECT_FALSE(engine().scheduler().IsRunning(h));

    h = r.StartSequence(r.Forever());
    r.StopSequence(h);
    Frames(2);
    // The new sequence ticks once at its start and is stopped before any frame, so 3 becomes 4.
    EXPECT_EQ(r.log.size(), 4u);
    // An inactive object cannot start sequences.
    o.SetActive(false);
    EXPECT_FALSE(r.StartSequence(r.Forever()));
}

TEST_F(SequenceTest, EndOfFrameRunsAfterLateUpdate) {
    struct Eof : Behaviour {
        std::vector<std::string> log;
        void LateUpdate() override { log.push_back("late"); }
        Sequence Wait() {
            co_await EndOfFrame{};
            log.push_back("eof");
        }
    };
    auto& e = GameObject::Create().AddComponent<Eof>();
    e.StartSequence(e.Wait());
    Frames(1);
    EXPECT_EQ(e.log, (std::vector<std::string>{"late", "eof"}));
}

TEST_F(SequenceTest, ASequenceMaySwitchOffItsOwnObject) {
    struct Self : Behaviour {
        int after = 0;
        Sequence Run() {
            co_await NextFrame{};
            // The sequence is running while its own object goes inactive, so it must still reach
            // its next wait before it can be dropped.
            gameObject().SetActive(false);
            co_await NextFrame{};
            ++after;
        }
    };
    auto& s = GameObject::Create().AddComponent<Self>();
    s.StartSequence(s.Run());
    Frames(3);
    // The second wait is never resumed, and the scheduler keeps no entry for it.
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(engine().scheduler().size(), 0u);
}

}  // namespace
