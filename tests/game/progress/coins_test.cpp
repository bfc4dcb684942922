// The three coins of a level, touched by the runner as the level slides past it: counted for the
// attempt, kept only by a win, shown in the collected look in later runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_system.h"
#include "game/progress/coin_look.h"
#include "game/progress/progress_fixture.h"

namespace {

using game::KeyRole;
using testing_support::ProgressTest;

class CoinsTest : public ProgressTest {
protected:
    // Slides the level so that coin `i` (in the runner's path) passes the runner.
    void TouchCoin(int i) { SlideLevelTo(kCoinX[i], 2); }
    std::string CoinKey(int i) { return LevelName() + "co" + std::to_string(i); }
    engine::GameObject& CoinObject(int i) { return Coin(i).gameObject(); }
    engine::GameObject& Glow(int i) { return *CoinObject(i).FindDescendant("Glow"); }
    const game::CoinLookStyle& Look(int i) {
        return CoinObject(i).GetComponent<game::CoinLook>()->Style();
    }
    bool ColliderOn(int i) {
        return CoinObject(i).GetComponent<engine::CircleCollider2D>()->enabled();
    }
};

TEST_F(CoinsTest, LevelStartsWithThreeWaitingCoins) {
    Build();
    Frames(1);
    ASSERT_NE(coins(), nullptr);
    EXPECT_EQ(recorder->CoinList(), coins());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Coin(i).Collected(), 0);
        EXPECT_EQ(Look(i), game::kGoldCoinLook);
        EXPECT_TRUE(Glow(i).activeInHierarchy());
        EXPECT_TRUE(ColliderOn(i));
    }
}

TEST_F(CoinsTest, TouchedCoinHopsAndLeavesItsEffectsOnTheLevel) {
    Build();
    Frames(1);
    engine::GameObject& glow = Glow(0);
    engine::ParticleSystem* burst =
        CoinObject(0).FindDescendant("Burst")->GetComponent<engine::ParticleSystem>();
    TouchCoin(0);
    EXPECT_EQ(coinTracker->CoinsCollected(), 1);
    EXPECT_EQ(coins()->CoinStatus(0), 1);
    EXPECT_FALSE(ColliderOn(0));
    // The effects now ride on the level root, where the coin was.
    engine::GameObject& root = game::MovePlatform::Instance()->gameObject();
    EXPECT_EQ(glow.parent(), &root);
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_EQ(burst->gameObject().parent(), &root);
    EXPECT_TRUE(burst->isAlive());

    // Up 2 units in half a second of game time, then down to 2 below and off; paused, it stands
    // still. Two frames of 1/60 s have passed since the touch.
    auto y = [this] { return CoinObject(0).transform().position().y; };
    Frames(26);
    EXPECT_NEAR(y(), 2, 0.15f);
    engine::Time::setTimeScale(0);
    const float paused = y();
    Frames(30);
    EXPECT_EQ(y(), paused);
    engine::Time::setTimeScale(1);
    float lowest = y();
    int frames = 28;
    while (CoinObject(0).activeSelf() && frames < 120) {
        lowest = std::min(lowest, y());
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(lowest, -2, 0.15f);
    EXPECT_NEAR(frames, 60, 2);
}

TEST_F(CoinsTest, CoinTouchedTwiceCountsOnce) {
    Build();
    Frames(1);
    TouchCoin(0);
    SlideLevelTo(kCoinX[0] - 3, 2);
    TouchCoin(0);
    EXPECT_EQ(coinTracker->CoinsCollected(), 1);
}

TEST_F(CoinsTest, CrashAfterACoinPutsItBackAndSavesNothing) {
    Build();
    Frames(1);
    engine::GameObject& glow = Glow(0);
    const engine::Vec3 coinPlace = CoinObject(0).transform().localPosition();
    const engine::Vec3 glowPlace = glow.transform().localPosition();
    TouchCoin(0);
    SlideLevelTo(30, 2);
    Crash();
    EXPECT_EQ(coinTracker->CoinsCollected(), 0);
    Restart();
    Frames(1);
    EXPECT_TRUE(CoinObject(0).activeSelf());
    EXPECT_TRUE(ColliderOn(0));
    EXPECT_EQ(CoinObject(0).transform().localPosition(), coinPlace);
    EXPECT_EQ(glow.parent(), &CoinObject(0));
    EXPECT_EQ(glow.transform().localPosition(), glowPlace);
    EXPECT_TRUE(glow.activeInHierarchy());
    EXPECT_TRUE(glow.GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(coins()->CoinStatus(0), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Has(CoinKey(i)));
    EXPECT_FALSE(Has("cs"));
    // The hop that was still running when the level restarted does not take the coin away.
    Frames(120);
    EXPECT_TRUE(CoinObject(0).activeSelf());
    EXPECT_EQ(CoinObject(0).transform().localPosition(), coinPlace);
    // And it can be collected again.
    TouchCoin(0);
    EXPECT_EQ(coinTracker->CoinsCollected(), 1);
}

TEST_F(CoinsTest, WinKeepsTheTouchedCoinsAndAddsThemToTheTotals) {
    Store("cs", 3, KeyRole::LevelStats);
    Build();
    Frames(1);
    TouchCoin(0);
    TouchCoin(2);
    EXPECT_EQ(coinTracker->CoinsCollected(), 2);
    ReachCheckpointAndWin();
    EXPECT_EQ(Saved(CoinKey(0), KeyRole::Coin), 1);
    EXPECT_EQ(Saved(CoinKey(1), KeyRole::Coin), 0);
    EXPECT_EQ(Saved(CoinKey(2), KeyRole::Coin), 1);
    EXPECT_EQ(Saved("cs", KeyRole::LevelStats), 5);
    EXPECT_EQ(Saved(LevelName() + "cs", KeyRole::Stats), 2);
    EXPECT_EQ(recorder->CollectedStars(), 5);

    // Restarting after the win: the kept coins come back in the collected look.
    Restart();
    Frames(1);
    EXPECT_EQ(Look(0), game::kWhiteCoinLook);
    EXPECT_EQ(Look(1), game::kGoldCoinLook);
    EXPECT_EQ(Look(2), game::kWhiteCoinLook);
    EXPECT_TRUE(CoinObject(0).activeSelf());
}

TEST_F(CoinsTest, ReplayShowsKeptCoinsCollectedAndOnlyTheOtherCounts) {
    Build();
    Frames(1);
    TouchCoin(0);
    TouchCoin(2);
    ReachCheckpointAndWin();

    NextRun();
    Build();
    Frames(1);
    EXPECT_EQ(Coin(0).Collected(), 1);
    EXPECT_EQ(Coin(1).Collected(), 0);
    EXPECT_EQ(Coin(2).Collected(), 1);
    EXPECT_EQ(Look(0), game::kWhiteCoinLook);
    EXPECT_EQ(Look(1), game::kGoldCoinLook);
    EXPECT_EQ(Look(2), game::kWhiteCoinLook);
    EXPECT_FALSE(Glow(0).activeSelf());
    EXPECT_TRUE(Glow(1).activeSelf());

    // Touching the kept coins again adds nothing; coin 1 sits above the runner's path, so this
    // win adds no coin either, and the kept coins stay kept.
    TouchCoin(0);
    TouchCoin(2);
    EXPECT_EQ(coinTracker->CoinsCollected(), 0);
    ReachCheckpointAndWin();
    EXPECT_EQ(Saved("cs", KeyRole::LevelStats), 2);
    EXPECT_EQ(Saved(CoinKey(0), KeyRole::Coin), 1);
    EXPECT_EQ(Saved(CoinKey(1), KeyRole::Coin), 0);
    EXPECT_EQ(Saved(CoinKey(2), KeyRole::Coin), 1);

    // Only coin 1 can still raise the totals.
    NextRun();
    Build();
    Frames(1);
    game::MovePlatform::Instance()->transform().setPosition({-kCoinX[1], -kCoinY[1], 0});
    Frames(2);
    EXPECT_EQ(coinTracker->CoinsCollected(), 1);
    ReachCheckpointAndWin();
    EXPECT_EQ(Saved("cs", KeyRole::LevelStats), 3);
    EXPECT_EQ(Saved(LevelName() + "cs", KeyRole::Stats), 3);
    EXPECT_EQ(Saved(CoinKey(1), KeyRole::Coin), 1);
    // A win that did not touch them leaves the kept coins kept.
    EXPECT_EQ(Saved(CoinKey(0), KeyRole::Coin), 1);
    EXPECT_EQ(Saved(CoinKey(2), KeyRole::Coin), 1);
}

TEST_F(CoinsTest, LevelWithoutCoinsStillPlays) {
    Build(Level(false, true));
    Frames(1);
    EXPECT_EQ(coins(), nullptr);
    EXPECT_EQ(recorder->CoinList(), nullptr);
    SlideLevelTo(40);
    Crash();
    Restart();
    ReachCheckpointAndWin();
    EXPECT_EQ(Saved("cs", KeyRole::LevelStats), 0);
    EXPECT_EQ(Saved("cl", KeyRole::LevelStats), 1);
}

}  // namespace
