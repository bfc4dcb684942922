/*
 * Plays sequences frame by frame and checks where their tweens stand and in which order callbacks
 * fire. A sequence places tweens, intervals and callbacks on one timeline, either at a given time
 * or after what is already there, and from then on drives the tweens it holds. Frames are 0.125 s,
 * so each expected value can be worked out from the number of steps taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace {

using engine::Ease;
using engine::Vec3;
using TweenSequenceTest = testing_support::TweenTest;

TEST_F(TweenSequenceTest, InsertedItemsRunAtTheirTimesAndCallbacksInOrder) {
    auto& t = object().transform();
    std::vector<std::string> log;
    auto seq = tweens().Sequence().SetRealTime();
    // The y move covers 0.25 to 0.75 s and the position move 0.5 to 1.0 s, so the sequence lasts
    // 1.0 s and the appended callback lands at its very end.
    seq.Insert(0.25f, tweens().MoveY(t, 1, 0.5f).SetEase(Ease::Linear))
        // Inserted later on the same property: wins while both run.
        .Insert(0.5f, tweens().Move(t, Vec3(4, 0, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("moved");
        }))
        .InsertCallback(0.75f, [&] { log.push_back("b"); })
        .InsertCallback(0, [&] { log.push_back("a"); })
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    engine::Time::setTimeScale(0);  // real time: the sequence does not care

    Step(1);
    // Callbacks fire by their time and not by the order of the calls: "a" was inserted after "b"
    // but sits at 0.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(t.position(), Vec3(0));
    Step(2);  // 0.375 s: only the y move runs
    EXPECT_FLOAT_EQ(t.position().y, 0.25f);
    Step(2);  // 0.625 s: the position move (started at y 0.5) overrides y
    // A quarter into the position move: x is 4 * 0.25 = 1 and y is 0.5 * 0.75 = 0.375.
    EXPECT_FLOAT_EQ(t.position().x, 1);
    EXPECT_FLOAT_EQ(t.position().y, 0.375f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Step(3);  // 1.0 s
    EXPECT_EQ(t.position(), Vec3(4, 0, 0));
    // At 1.0 s the tween's own completion comes before the callback at the same time, and the
    // sequence's completion comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "moved", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, AppendChainsTweensEachStartingWhereThePreviousEnded) {
    auto& t = object().transform();
    t.setPosition(Vec3(0, 3, 0));
    tweens()
        .Sequence()
        .Append(tweens().MoveY(t, 5, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .Append(tweens().MoveY(t, 1, 0.5f).SetEase(Ease::Linear));
    Step(4);
    EXPECT_FLOAT_EQ(t.position().y, 5);
    Step(2);  // the interval
    EXPECT_FLOAT_EQ(t.position().y, 5);
    Step(2);
    // Halfway from 5 to 1. Had the second move read its start when it was appended, at y 3, this
    // would be 2.
    EXPECT_FLOAT_EQ(t.position().y, 3);
    Step(2);
    EXPECT_FLOAT_EQ(t.position().y, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenSequenceTest, ALoopingSequenceRestartsAndCanBeRewound) {
    int ends = 0;
    auto seq = tweens()
                   .Sequence()
                   .Append(DialTo(1, 0.5f))
                   .Append(DialTo(-1, 0.5f))
                   .AppendCallback([&] { ++ends; })
                   .SetLoops(-1);
    Step(6);  // 0.75 s
    // Halfway through the second tween, which goes from 1 to -1. One run lasts 1 s.
    EXPECT_FLOAT_EQ(dial().value, 0);
    Step(4);  // 1.25 s: second run, going up again from 0
    // The new run starts from 0 again, although the first one left the dial at -1.
    EXPECT_FLOAT_EQ(dial().value, 0.5f);
    EXPECT_EQ(ends, 1);
    // Brings the time to 3.25 s, so three runs have ended and the rewind happens in the middle of
    // the fourth.
    Step(16);
    EXPECT_EQ(ends, 3);
    seq.Rewind();
    EXPECT_EQ(dial().value, 0.0f);
    EXPECT_FALSE(seq.IsPlaying());
    Step(4);
    EXPECT_EQ(dial().value, 0.0f);
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, KillWithCompleteRunsTheRestInOrder) {
    std::vector<int> order;
    auto seq = tweens()
                   .Sequence()
                   .Append(DialTo(2, 1.0f))
                   .AppendCallback([&] { order.push_back(1); })
                   .OnComplete([&] { order.push_back(2); });
    Step(1);
    // Passing true jumps to the end: the dial takes its final value, then the remaining callback
    // and the completion run within this call.
    seq.Kill(true);
    EXPECT_EQ(dial().value, 2.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenSequenceTest, TweensInsideASequenceFollowItNotTheirOwnHandles) {
    auto inner = DialTo(1, 1.0f);
    auto seq = tweens().Sequence().Append(inner);
    // Once appended, the tween belongs to the sequence, so Kill and Pause through its own handle
    // do nothing. Only the end of the sequence ends it.
    inner.Kill();
    inner.Pause();
    EXPECT_TRUE(inner.IsActive());
    Step(4);
    EXPECT_FLOAT_EQ(dial().value, 0.5f);
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
}

}  // namespace
