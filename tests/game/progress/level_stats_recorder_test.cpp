// The statistics of a level and of the whole game, as a run of attempts leaves them in the
// encrypted store.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/progress/progress_fixture.h"

namespace {

using game::KeyRole;
using testing_support::ProgressTest;

using LevelStatsRecorderTest = ProgressTest;

// Every crash and the win call RecordTempAttempts(1) and RecordTotalAttempts(1), so three deaths
// and one win add four to each total: 10 becomes 14 for the level, 25 becomes 29 for the game. The
// level's key carries its name as prefix and uses the Stats role; the bare key uses LevelStats.
TEST_F(LevelStatsRecorderTest, ThreeDeathsAndAWinAddFourToBothAttemptTotals) {
    Store(LevelName() + "ta", 10, KeyRole::Stats);
    Store("ta", 25, KeyRole::LevelStats);
    Build();
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        SlideLevelTo(10.0f * (i + 1));
        Crash();
        Restart();
        Frames(1);
    }
    ReachCheckpointAndWin();
    // The game-won menu shows the four attempts, then clears the temporary counters.
    EXPECT_EQ(recorder->GetTempLevelData().attempts, 4);
    // Opening the menu calls ResetDefault, which clears only the temporary counters. That is why
    // the attempts have to be read before it, while the stored totals can still be read after it.
    WonMenuOpens();
    const auto temp = recorder->GetTempLevelData();
    EXPECT_EQ(temp.attempts, 0);
    EXPECT_EQ(temp.jumps, 0);
    EXPECT_EQ(temp.time, "00:00");
    EXPECT_EQ(Saved(LevelName() + "ta", KeyRole::Stats), 14);
    EXPECT_EQ(Saved("ta", KeyRole::LevelStats), 29);
}

TEST_F(LevelStatsRecorderTest, JumpsCountPerLevelAndOverTheGameAndFeedTheJumpChallenges) {
    // Two jumps from 998 land exactly on 1000, so the challenge must complete on reaching its
    // goal, not on passing it.
    Store("tj", 998, KeyRole::LevelStats);
    Build();
    Frames(1);
    // Temporary and total jumps are recorded by separate calls, and neither does the work of the
    // other: if a total also raised the temporary counter, the count below would be 4 instead of
    // 2.
    recorder->RecordTempJumps(1);
    recorder->RecordTotalJumps(1);
    recorder->RecordTempJumps(1);
    recorder->RecordTotalJumps(1);
    EXPECT_EQ(recorder->GetTempLevelData().jumps, 2);
    EXPECT_EQ(Saved(LevelName() + "tj", KeyRole::Stats), 2);
    EXPECT_EQ(Saved("tj", KeyRole::LevelStats), 1000);
    EXPECT_EQ(ChallengePercent(6), 100);  // 1000 jumps
    EXPECT_EQ(ChallengePercent(7), 10);
}

TEST_F(LevelStatsRecorderTest, FirstCompletionCountsOnceAndASecondChangesNothing) {
    // With two completions saved beforehand, this win is the third, which fills challenge 13. The
    // level has no completion flag yet, so the win counts.
    Store("cl", 2, KeyRole::LevelStats);
    Build();
    Frames(1);
    ReachCheckpointAndWin();
    EXPECT_EQ(Saved("cl", KeyRole::LevelStats), 3);
    EXPECT_EQ(Saved(LevelName() + "lf", KeyRole::Stats), 1);
    EXPECT_EQ(ChallengePercent(13), 100);  // three levels completed

    // The level again, in a later run: the raw entries are not even rewritten.
    NextRun();
    // "03" reads as 3 but encrypts differently from "3", so even writing the same number back
    // would change the raw entry.
    StoreZeroPadded("cl", "03", KeyRole::LevelStats);
    const std::string cl = Raw("cl");
    const std::string lf = Raw(LevelName() + "lf");
    Build();
    Frames(1);
    ReachCheckpointAndWin();
    EXPECT_EQ(Raw("cl"), cl);
    EXPECT_EQ(Raw(LevelName() + "lf"), lf);
    EXPECT_EQ(Saved("cl", KeyRole::LevelStats), 3);
}

// The six saved numbers all differ, so a counter loaded from the wrong key or role gives a wrong
// sum. A counter that was never loaded would start from zero and store 1 instead of, for example,
// 8.
TEST_F(LevelStatsRecorderTest, SavedCountersAreReadBeforeTheFirstFrame) {
    Store(LevelName() + "ta", 7, KeyRole::Stats);
    Store(LevelName() + "tj", 30, KeyRole::Stats);
    Store(LevelName() + "cs", 1, KeyRole::Stats);
    Store("ta", 70, KeyRole::LevelStats);
    Store("tj", 300, KeyRole::LevelStats);
    Store("cs", 4, KeyRole::LevelStats);
    Build();
    Frames(1);
    // This is the count over the whole game, 4, and not the 1 saved for the level.
    EXPECT_EQ(recorder->CollectedStars(), 4);
    recorder->RecordTotalAttempts(1);
    recorder->RecordTotalJumps(1);
    recorder->RecordCollectedStars(1);
    EXPECT_EQ(Saved(LevelName() + "ta", KeyRole::Stats), 8);
    EXPECT_EQ(Saved(LevelName() + "tj", KeyRole::Stats), 31);
    EXPECT_EQ(Saved(LevelName() + "cs", KeyRole::Stats), 2);
    EXPECT_EQ(Saved("ta", KeyRole::LevelStats), 71);
    EXPECT_EQ(Saved("tj", KeyRole::LevelStats), 301);
    EXPECT_EQ(Saved("cs", KeyRole::LevelStats), 5);
}

// Adding to a counter at 2147483647 must hold it there, since signed overflow is undefined
// behaviour. Three stars are added at once to cover steps larger than one.
TEST_F(LevelStatsRecorderTest, CountersAtTheTopStayThere) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::pair<std::string, KeyRole>> counters = {
        {LevelName() + "ta", KeyRole::Stats}, {LevelName() + "tj", KeyRole::Stats},
        {LevelName() + "cs", KeyRole::Stats}, {"ta", KeyRole::LevelStats},
        {"tj", KeyRole::LevelStats},          {"cs", KeyRole::LevelStats},
        {"cl", KeyRole::LevelStats}};
    for (const auto& [key, role] : counters) Store(key, top, role);
    Build();
    Frames(1);
    recorder->RecordTotalAttempts(1);
    recorder->RecordTotalJumps(1);
    recorder->RecordCollectedStars(3);
    recorder->RecordCompletedLevels();
    for (const auto& [key, role] : counters) EXPECT_EQ(Saved(key, role), top) << key;
    // The temporary counters start at zero, so one call brings them to the top and the next call
    // tries to pass it.
    recorder->RecordTempAttempts(top);
    recorder->RecordTempJumps(top);
    recorder->RecordTempAttempts(1);
    recorder->RecordTempJumps(1);
    EXPECT_EQ(recorder->GetTempLevelData().attempts, top);
    EXPECT_EQ(recorder->GetTempLevelData().jumps, top);
}

// Whole hours are dropped: 3725 seconds are 1 h 2 min 5 s and show as "02:05", and 3600 shows as
// "00:00". Fractions are cut off, as 75.6 gives "01:15", except just below the next second, where
// 59.9996 already counts as 60. Negative time shows as zero, and even a huge value must still give
// two valid pairs of digits.
TEST_F(LevelStatsRecorderTest, TimerShowsMinutesAndSecondsWithoutHours) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{0, "00:00"},      {75.6, "01:15"}, {3725, "02:05"}, {59.9996, "01:00"},
                          {3599.4, "59:59"}, {3600, "00:00"}, {-1, "00:00"},   {1e300, "46:40"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::LevelStatsRecorder::FormatTimer(c.seconds), c.text) << c.seconds;
}

// At 60 frames a second the timer stands near 2.5 s and later near 3.5 s. The half second of
// margin keeps the extra first frame from tipping a reading over to the next second.
TEST_F(LevelStatsRecorderTest, TimerRunsOnRealTimeThroughAPause) {
    Build();
    Frames(1);
    engine::Time::setTimeScale(0);
    Frames(150);  // 2.5 s of real time, no game time
    EXPECT_EQ(recorder->GetFormatedTimer(), "00:02");
    engine::Time::setTimeScale(1);
    Frames(60);
    EXPECT_EQ(recorder->GetFormatedTimer(), "00:03");
    WonMenuOpens();
    EXPECT_EQ(recorder->GetFormatedTimer(), "00:00");
}

// Index 99 has no name in the list, so the prefix is empty and the level's "ta" key would be the
// same text as the game-wide one. Writing both would overwrite the total with a value encrypted
// under the Stats role, so the level's own counters must not be written at all.
TEST_F(LevelStatsRecorderTest, LevelWithoutANameKeepsItsCountsOutOfTheGameWideKeys) {
    Build(Level(), 99);
    Frames(1);
    EXPECT_EQ(recorder->LevelName(), "");
    recorder->RecordTotalAttempts(1);
    recorder->RecordCollectedStars(2);
    // Only the game-wide totals are written, each under its own key role.
    EXPECT_EQ(Saved("ta", KeyRole::LevelStats), 1);
    EXPECT_EQ(Saved("cs", KeyRole::LevelStats), 2);
    // Comparing the complete key list also catches entries under unexpected names. It is sorted
    // first so that the check does not depend on the order the store returns.
    std::vector<std::string> keys = prefs().Keys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"cs", "ta"}));
}

}  // namespace
