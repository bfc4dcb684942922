// The progress bar and the best normal-mode percentage, played on the fixture level: the level
// slides towards the runner, the bar follows, the end of the attempt keeps the best percentage.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "game/progress/progress_fixture.h"

namespace {

using game::KeyRole;
using testing_support::ProgressTest;

using LevelProgressTest = ProgressTest;

TEST_F(LevelProgressTest, BarFollowsTheDistanceCoveredWithoutClampingThePercentages) {
    Build();
    Frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    SlideLevelTo(25);
    EXPECT_NEAR(fill->fillAmount(), 0.25f, 1e-5f);
    EXPECT_EQ(progress->GetCurrentProgressValue(), 25);
    EXPECT_EQ(progress->GetCurrentProgressText(), "25%");
    EXPECT_NEAR(progress->GetCurrentProgressFillAmount(), 0.25f, 1e-6f);
    // Further from the checkpoint than at the start: the bar is empty, the percentages are not
    // held at 0.
    SlideLevelTo(-10);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_NEAR(progress->GetCurrentProgressValueFloat(), -10, 1e-3f);
    EXPECT_EQ(progress->GetCurrentProgressValue(), -10);
}

TEST_F(LevelProgressTest, BarTakesTheCharactersFirstColour) {
    Build();
    EXPECT_EQ(fill->color(), game::GameData::Get().customizationData.topColor);
}

struct DeathCase {
    const char* name;
    float fill;           // where the bar stands at the crash
    int saved;            // best percentage saved before (-1: none)
    int stored;           // what the save holds afterwards (-1: nothing)
    bool crashChallenge;  // the late-crash challenge completes
};

void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class DeathProgressTest : public ProgressTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathProgressTest, KeepsOnlyABetterWholePercentage) {
    const DeathCase& c = GetParam();
    const std::string key = LevelName() + "pnm";
    if (c.saved >= 0) Store(key, c.saved, KeyRole::Stats);
    Build();
    Frames(1);
    SlideLevelTo(c.fill * kCheckpointX);
    Crash();
    if (c.stored < 0)
        EXPECT_FALSE(Has(key));
    else
        EXPECT_EQ(Saved(key, KeyRole::Stats), c.stored);
    EXPECT_EQ(progress->GetHighestProgressValue(), std::max({c.saved, c.stored, 0}));
    EXPECT_EQ(ChallengePercent(14), c.crashChallenge ? 100 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeathProgressTest,
    ::testing::Values(DeathCase{"BeatsTheSaved40", 0.456f, 40, 45, false},
                      DeathCase{"BelowTheSaved40", 0.30f, 40, 40, false},
                      // Nothing stored, but the crash check still hears the attempt.
                      DeathCase{"LateCrashBelowTheSavedBest", 0.90f, 95, 95, true},
                      DeathCase{"NoSaveUnderOnePercent", 0.005f, -1, -1, false},
                      DeathCase{"NoSaveYet", 0.123f, -1, 12, false},
                      DeathCase{"EqualToTheSavedWholePercent", 0.407f, 40, 40, false}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(LevelProgressTest, BetterDeathShowsInThePauseMenuText) {
    Store(LevelName() + "pnm", 40, KeyRole::Stats);
    Build();
    Frames(1);
    EXPECT_EQ(progress->GetHighestProgressText(), "40%");
    SlideLevelTo(45.6f);
    Crash();
    Restart();
    Frames(1);
    EXPECT_EQ(progress->GetHighestProgressText(), "45%");
    EXPECT_FLOAT_EQ(progress->GetHighestProgressFillAmount(), 0.45f);
    // The restart measures afresh: the level is back at its start.
    EXPECT_EQ(progress->GetCurrentProgressValue(), 0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

TEST_F(LevelProgressTest, WinWithTheBestAlreadyFullRewritesNothing) {
    const std::string key = LevelName() + "pnm";
    StoreZeroPadded(key, "0100", KeyRole::Stats);
    const std::string before = Raw(key);
    Build();
    Frames(1);
    ReachCheckpointAndWin();
    EXPECT_EQ(Raw(key), before);
    EXPECT_EQ(Saved(key, KeyRole::Stats), 100);
    EXPECT_EQ(ChallengePercent(14), 0);
}

TEST_F(LevelProgressTest, FirstWinStoresAHundred) {
    Store(LevelName() + "pnm", 60, KeyRole::Stats);
    Build();
    Frames(1);
    ReachCheckpointAndWin();
    EXPECT_EQ(Saved(LevelName() + "pnm", KeyRole::Stats), 100);
    EXPECT_EQ(progress->GetHighestProgressValue(), 100);
}

TEST_F(LevelProgressTest, ArrivalFreezesThePercentageAndFillsTheBarInRealTime) {
    Build();
    Frames(1);
    SlideLevelTo(98);
    SlideLevelTo(99.4f, 2);  // the checkpoint's trigger reaches the runner
    const int arrived = progress->GetCurrentProgressValue();
    EXPECT_GE(arrived, 98);
    EXPECT_LT(fill->fillAmount(), 1);
    // The game ends: game time may stop, the bar still fills up and its percentage stays.
    engine::Time::setTimeScale(0);
    game::MovePlatform::Instance()->transform().setPosition({-50, 0, 0});
    Frames(1);
    EXPECT_GT(fill->fillAmount(), 0.99f * arrived / 100);
    Frames(60);
    EXPECT_GT(fill->fillAmount(), 0.995f);
    EXPECT_EQ(progress->GetCurrentProgressValue(), arrived);
    // The restart measures again.
    engine::Time::setTimeScale(1);
    Restart();
    Frames(1);
    EXPECT_EQ(progress->GetCurrentProgressValue(), 0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

TEST_F(LevelProgressTest, HiddenBarKeepsMeasuring) {
    Build();
    Frames(1);
    progress->ToggleProgressBarOnOff(false);
    EXPECT_FALSE(fill->gameObject().activeInHierarchy());
    SlideLevelTo(70);
    EXPECT_EQ(progress->GetCurrentProgressValue(), 70);
    Crash();
    EXPECT_EQ(Saved(LevelName() + "pnm", KeyRole::Stats), 70);
    progress->ToggleProgressBarOnOff(true);
    EXPECT_TRUE(fill->gameObject().activeInHierarchy());
}

TEST_F(LevelProgressTest, LevelWithoutEndCheckpointLeavesTheBarAlone) {
    Build(Level(true, false));
    Frames(1);
    SlideLevelTo(50);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_EQ(progress->GetCurrentProgressValue(), 0);
    Crash();
    EXPECT_FALSE(Has(LevelName() + "pnm"));
}

}  // namespace
