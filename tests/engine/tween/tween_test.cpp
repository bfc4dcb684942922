/*
 * Drives single tweens through the engine's frames and checks values, completion callbacks and
 * handles. A tween is made through Tweens, set up by chained calls, and then moves its target
 * through a getter and a setter in each frame's animation phase until it completes, is killed or
 * loses its target. Most timings are multiples of the 0.125 s frame, so values can be compared at
 * known points. The handle a test keeps may outlive its tween, and several tests check what it
 * reports then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tween_fixture.h"

namespace {

using engine::Ease;
using engine::Vec3;
using testing_support::Dial;
using TweenTest = testing_support::TweenTest;

TEST_F(TweenTest, AnimatesFromTheValueAtItsStartToTheExactEndAndCompletesOnce) {
    dial().value = 2;
    int completed = 0;
    auto t = DialTo(6, 1.0f).SetDelay(0.25f).OnComplete([&] { ++completed; });
    dial().value = 4;  // the start value is read when the tween starts, after its delay
    Step(2);           // 0.25 s: the delay is over, the tween has just started
    EXPECT_FLOAT_EQ(dial().value, 4);
    Step(4);  // 0.5 s into it
    // Halfway from 4 to 6. A start value read at creation would have been 2 and would give 4 here.
    EXPECT_FLOAT_EQ(dial().value, 5);
    Step(4);
    EXPECT_EQ(dial().value, 6.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Step(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValue) {
    int completed = 0;
    auto t = DialTo(1, 0.5f).SetLoops(3).OnComplete([&] { ++completed; });
    Step(3);  // 0.375 s: first run
    // Each run lasts 0.5 s: 0.375 s is 0.75 of the first, 0.75 s is half of the second and 1.375 s
    // is 0.75 of the third.
    EXPECT_FLOAT_EQ(dial().value, 0.75f);
    Step(3);  // 0.75 s: second run, restarted from 0
    EXPECT_FLOAT_EQ(dial().value, 0.5f);
    Step(5);  // 1.375 s: third run
    EXPECT_FLOAT_EQ(dial().value, 0.75f);
    EXPECT_TRUE(t.IsActive());
    Step(1);  // 1.5 s: done
    EXPECT_EQ(dial().value, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());

    auto forever = DialTo(2, 0.5f).SetLoops(-1);
    // 12.5 s, or 25 runs: a loop count of -1 never completes.
    Step(100);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, RealTimeGoesOnAtTimeScaleZeroWhileGameTimeStandsStill) {
    Dial& other = object().AddComponent<Dial>();
    auto game = DialTo(1, 1.0f);
    auto real =
        tweens().To(other, &Dial::get, &Dial::set, 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    // Set before the first frame, so the game-time tween has not moved at all when the real-time
    // one is halfway.
    engine::Time::setTimeScale(0);
    Step(4);
    EXPECT_EQ(dial().value, 0.0f);
    EXPECT_FLOAT_EQ(other.value, 0.5f);
    Step(4);
    EXPECT_FALSE(real.IsActive());
    EXPECT_TRUE(game.IsActive());
    engine::Time::setTimeScale(1);
    Step(4);
    EXPECT_FLOAT_EQ(dial().value, 0.5f);
}

TEST_F(TweenTest, KillAllStopsEverythingWithoutCompleting) {
    int callbacks = 0;
    auto a = DialTo(1, 1.0f).OnComplete([&] { ++callbacks; });
    auto seq = tweens().Sequence().AppendInterval(1).AppendCallback([&] { ++callbacks; });
    Step(4);
    tweens().KillAll();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // A further second, long enough for both the tween and the interval to have run out had they
    // survived.
    Step(8);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(dial().value, 0.5f);  // left where it stood
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillCanCompleteAndAStaleHandleIsHarmless) {
    int completed = 0;
    auto t = DialTo(3, 1.0f).OnComplete([&] { ++completed; });
    Step(1);
    t.Kill(true);
    EXPECT_EQ(dial().value, 3.0f);
    EXPECT_EQ(completed, 1);
    Step(2);  // its slot is reused by the next tween
    auto next = DialTo(5, 1.0f);
    // Both handles hold the same index, so the calls on the old one below show that a handle is
    // matched by more than its slot.
    EXPECT_EQ(next.id().index, t.id().index);
    t.Kill(true);
    t.Pause();
    // If these reached the new tween, it would loop for ever and never rest at 5.
    t.SetEase(Ease::InBack).SetLoops(-1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(next.IsPlaying());
    Step(8);
    EXPECT_EQ(dial().value, 5.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RewindGoesBackToTheStartAndPauses) {
    dial().value = 1;
    auto t = DialTo(3, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(dial().value, 2);
    t.Rewind();
    EXPECT_EQ(dial().value, 1.0f);
    EXPECT_TRUE(t.IsActive());
    // A rewound tween stays alive but paused, so frames pass without moving it until Play is
    // called.
    EXPECT_FALSE(t.IsPlaying());
    Step(4);
    EXPECT_EQ(dial().value, 1.0f);
    t.Play();
    Step(2);
    // 0.25 s after Play, a quarter of the way from 1 to 3: the time spent before the rewind no
    // longer counts.
    EXPECT_FLOAT_EQ(dial().value, 1.5f);
}

TEST_F(TweenTest, ALoopedBlinkRewoundOnCompletionShowsItsStartingColour) {
    const engine::Color start = dial().color;
    auto blink =
        tweens().To(dial(), &Dial::getColor, &Dial::setColor, engine::Color(0, 0, 0, 0), 0.25f);
    // The handle is captured by value, so the callback does not depend on the local variable.
    // Without the rewind, the last loop would leave the dial at the transparent end colour.
    blink.SetLoops(4).OnComplete([blink] { blink.Rewind(); });
    Step(1);
    EXPECT_LT(dial().color.a, 1.0f);
    Step(7);  // 4 x 0.25 s
    EXPECT_EQ(dial().color, start);
    // Rewinding from the completion callback restores the colour but does not bring the tween back
    // to life.
    EXPECT_FALSE(blink.IsActive());
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenQuietly) {
    int completed = 0;
    auto& doomed = engine::GameObject::Create("doomed");
    Dial& onDoomed = doomed.AddComponent<Dial>();
    auto byObject =
        tweens().Move(doomed.transform(), Vec3(5, 0, 0), 1.0f).OnComplete([&] { ++completed; });
    auto byBehaviour =
        tweens().To(onDoomed, &Dial::get, &Dial::set, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    // A behaviour destroyed on its own, its object staying.
    auto byLoneBehaviour = DialTo(1, 1.0f).OnComplete([&] { ++completed; });
    Step(2);
    engine::Destroy(doomed);
    engine::Destroy(dial());
    // 1.5 s, twice what the tweens had left, so a completion that still fired would be counted.
    Step(12);
    EXPECT_FALSE(byObject.IsActive());
    EXPECT_FALSE(byBehaviour.IsActive());
    EXPECT_FALSE(byLoneBehaviour.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTarget) {
    Dial& other = object().AddComponent<Dial>();
    auto mine = DialTo(1, 1.0f);
    auto theirs = tweens().To(other, &Dial::get, &Dial::set, 1.0f, 1.0f);
    // Both dials sit on one object, so the match is by behaviour and not by the object that holds
    // it.
    EXPECT_EQ(tweens().KillTweensOf(dial()), 1);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(theirs.IsActive());
}

TEST_F(TweenTest, ZeroDurationCompletesInTheNextAnimationPhase) {
    bool done = false;
    DialTo(-380, 0).OnComplete([&] { done = true; });
    // Even with no duration, neither the value nor the callback is applied inside the call that
    // makes the tween.
    EXPECT_FALSE(done);
    Step(1);
    EXPECT_EQ(dial().value, -380.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, TransformConveniences) {
    auto& t = object().transform();
    t.setLocalScale(Vec3(0.5f));
    tweens().Scale(t, Vec3(1), 0.5f).SetEase(Ease::OutBack).SetRealTime();
    tweens().MoveY(t, 2, 0.5f).SetEase(Ease::Linear);
    Step(2);  // back-out overshoots past 1 before settling
    EXPECT_GT(t.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t.position().y, 1);
    Step(2);
    EXPECT_EQ(t.localScale(), Vec3(1));
    EXPECT_EQ(t.position(), Vec3(0, 2, 0));
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrExactlyAsAsked) {
    auto& t = object().transform();
    t.setLocalEulerAngles(Vec3(0, 0, 350));
    tweens().LocalRotateZ(t, 10, 1.0f).SetEase(Ease::Linear);  // +20 degrees, through 0
    Step(4);
    // Halfway along the short way, 350 + 10 = 360, which wraps to 0. The long way round would be
    // at 180 here.
    EXPECT_NEAR(engine::WrapDegrees(t.localEulerAngles().z), 0.0f, 0.01f);
    Step(4);

    // A relative -360 turn goes all the way round once.
    t.setLocalEulerAngles(Vec3(0, 0, 90));
    // Without Beyond360 the end would be the same angle as the start and the short way would be no
    // turn at all.
    tweens()
        .RotateZ(t, -360, 1.0f, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Step(2);
        seen.push_back(engine::WrapDegrees(t.eulerAngles().z));
    }
    // Each sample is a quarter of the turn on: 90 goes to 0, -90, -180 and -270, which wrap to 0,
    // 270, 180 and 90.
    EXPECT_NEAR(seen[0], 0.0f, 0.05f);
    EXPECT_NEAR(seen[1], 270.0f, 0.05f);
    EXPECT_NEAR(seen[2], 180.0f, 0.05f);
    EXPECT_NEAR(seen[3], 90.0f, 0.05f);
}

TEST_F(TweenTest, APunchGoesOutOnceAndComesBackExactly) {
    auto& t = object().transform();
    tweens().PunchScale(t, Vec3(0.2f, 0.2f, 0), 1.0f).SetEase(Ease::Linear);
    Step(4);
    // The peak comes at half the duration: 1 + 0.2 on x, while z has no punch and stays at 1.
    EXPECT_FLOAT_EQ(t.localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(t.localScale().z, 1.0f);
    Step(2);
    EXPECT_GT(t.localScale().x, 1.0f);  // no elasticity: never below the start
    Step(2);
    EXPECT_EQ(t.localScale(), Vec3(1));
}

TEST_F(TweenTest, CallbacksMayKillEverythingMidFrame) {
    Dial& other = object().AddComponent<Dial>();
    // Lasts a single frame, so its completion runs while the pass over the tweens is still under
    // way and KillAll changes the set being walked.
    DialTo(1, 0.125f).OnComplete([&] {
        tweens().KillAll();
        DialTo(7, 0.125f);  // made during the pass: runs from the next frame
    });
    auto victim = tweens().To(other, &Dial::get, &Dial::set, 1.0f, 1.0f);
    Step(1);
    EXPECT_FALSE(victim.IsActive());
    // The one left is the tween made inside the callback. It was created after KillAll and so was
    // not stopped by it.
    EXPECT_EQ(tweens().activeCount(), 1u);
    Step(1);
    EXPECT_EQ(dial().value, 7.0f);
}

}  // namespace
