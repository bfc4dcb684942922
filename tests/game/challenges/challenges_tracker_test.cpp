/*
 * Reports counters to the tracker and follows each one to the three places where it shows: the
 * definitions in memory, the save file and the banner's queue. SetUp creates the behaviours first,
 * so a test starts with the challenges at 0 and an empty queue. An open challenge follows its
 * counter up and down; once it reaches 100 it is frozen and has been queued once. Comparisons of
 * the file go through FileBytes, which flushes waiting saves before it reads.
 */
#include "game/challenges/challenges_tracker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "game/challenges/challenges_fixture.h"

namespace {

using game::ChallengesTracker;

class ChallengesTrackerTest : public testing_support::ChallengesTest {
protected:
    void SetUp() override {
        ChallengesTest::SetUp();
        CreateBehaviours();
    }
};

TEST_F(ChallengesTrackerTest, CountersGiveTruncatedProgressOfTheirChallenges) {
    // The percentages name just the challenges worth checking, whereas the completed list must
    // equal the whole queue, order included.
    struct Case {
        std::function<void(ChallengesTracker&)> report;
        std::vector<std::pair<int, int>> percentages;  // index, expected
        std::vector<std::int32_t> completed;
    };
    // Progress is the counter's share of the target, cut to a whole percent: 7 coins of 9 give 77
    // for challenge 5, and 999 jumps of 1000 give 99 for challenge 6, so an open challenge never
    // shows 100. The crash challenge has no steps in between: 84 and 100 leave it at 0, 85
    // completes it. Percentages reported directly are held within 0 to 100, so -20 becomes 0 and
    // 250 becomes 100.
    const std::vector<Case> cases = {
        {[](auto& t) { t.CheckOnCoinsChallenges(1); }, {{3, 50}, {4, 20}, {5, 11}, {17, 6}}, {}},
        {[](auto& t) { t.CheckOnCoinsChallenges(2); }, {{3, 100}, {4, 40}}, {3}},
        {[](auto& t) { t.CheckOnCoinsChallenges(7); },
         {{3, 100}, {4, 100}, {5, 77}, {17, 46}},
         {3, 4}},
        {[](auto& t) { t.CheckOnJumpChallenges(999); }, {{6, 99}, {7, 9}, {8, 4}, {9, 1}}, {}},
        {[](auto& t) { t.CheckOnJumpChallenges(50000); }, {{6, 100}, {9, 100}}, {6, 7, 8, 9}},
        {[](auto& t) { t.CheckOnAttemptChallenges(250); }, {{10, 100}, {11, 12}, {12, 1}}, {10}},
        {[](auto& t) { t.CheckOnCompletedLevelsChallenges(3); }, {{13, 100}, {18, 60}}, {13}},
        {[](auto& t) { t.CheckOnCrashChallenges(100); }, {{14, 0}}, {}},
        {[](auto& t) { t.CheckOnCrashChallenges(84); }, {{14, 0}}, {}},
        {[](auto& t) { t.CheckOnCrashChallenges(85); }, {{14, 100}}, {14}},
        {[](auto& t) { t.CheckOnLevelChallenges(1); }, {{1, 100}}, {1}},
        {[](auto& t) { t.CheckChallengePercentage(5, -20); }, {{5, 0}}, {}},
        {[](auto& t) { t.CheckChallengePercentage(5, 250); }, {{5, 100}}, {5}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        // Each case needs its own start: NextRun renews the definitions, and without removing the
        // file the loader would bring back the last case's progress. CreateBehaviours comes last
        // because it reads the file.
        NextRun();
        std::filesystem::remove(game::JsonSaveSystem::PathOf("cll"));
        CreateBehaviours();
        cases[n].report(tracker());
        for (const auto& [index, expected] : cases[n].percentages) {
            EXPECT_EQ(Percent(index), expected) << "case " << n << " challenge " << index;
            EXPECT_EQ(File()->challengeSaves[index].challengePercentage, expected) << "case " << n;
        }
        EXPECT_EQ(Waiting().empty() ? std::vector<std::int32_t>{} : Waiting(), cases[n].completed)
            << "case " << n;
    }
}

TEST_F(ChallengesTrackerTest, LevelChallengeIsFoundByTheLevelsName) {
    // The lookup goes by name, so the test only means something while the level and its challenge
    // share one.
    ASSERT_EQ(data.challenges[1].challengeName, levels.levelNames[1]);
    tracker().CheckChallengePercentage(levels.levelNames[1], 100);
    EXPECT_EQ(Percent(1), 100);
    EXPECT_EQ(Waiting(), std::vector<std::int32_t>{1});
}

TEST_F(ChallengesTrackerTest, LevelWithoutAChallengeCompletesNothing) {
    levels.levelNames.push_back("Unlisted Level");
    // Three reports must find nothing: a level whose name no definition has, a name that differs
    // in case, and an index without a challenge. Equal bytes before and after show that none of
    // them caused a write.
    const std::string before = FileBytes();
    tracker().CheckOnLevelChallenges(static_cast<int>(levels.levelNames.size()) - 1);
    tracker().CheckChallengePercentage("daybreak", 100);  // names compare case-sensitively
    tracker().CheckOnLevelChallenges(99);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(ChallengesTrackerTest, CompletedChallengeNeverChangesAndIsAnnouncedOnce) {
    tracker().CheckOnCoinsChallenges(2);
    const std::string completed = FileBytes();
    // Both a lower and an equal report are ignored once the challenge stands at 100.
    tracker().CheckChallengePercentage(3, 10);
    tracker().CheckChallengePercentage(3, 100);
    EXPECT_EQ(FileBytes(), completed);  // never written again
    // One coin would put challenge 3 back to 50, but it is complete and stays. Challenge 4 is open
    // and does go down, from 40 to 20.
    tracker().CheckOnCoinsChallenges(1);
    EXPECT_EQ(File()->challengeSaves[3].challengePercentage, 100);
    EXPECT_EQ(File()->challengeSaves[4].challengePercentage, 20);  // the others were
    EXPECT_EQ(Percent(3), 100);
    EXPECT_EQ(Waiting(), std::vector<std::int32_t>{3});
}

// A report that changes no byte of the file writes nothing; the next change writes it whole.
TEST_F(ChallengesTrackerTest, UnchangedReportWritesNothing) {
    tracker().CheckChallengePercentage(6, 40);
    // Called for its flush: the first write must be on the disk before its time and inode are
    // noted.
    FileBytes();
    const auto written = std::filesystem::last_write_time(game::JsonSaveSystem::PathOf("cll"));
    // The inode tells a replaced file from an untouched one even if two writes carry the same
    // time.
    const auto inode = [] {
        struct stat s {};
        ::stat(game::JsonSaveSystem::PathOf("cll").c_str(), &s);
        return s.st_ino;
    };
    const auto before = inode();
    tracker().CheckChallengePercentage(6, 40);
    FileBytes();
    EXPECT_EQ(inode(), before);  // every write renames a new file into place
    EXPECT_EQ(std::filesystem::last_write_time(game::JsonSaveSystem::PathOf("cll")), written);
    // One point more changes the content, so this time the file is replaced, and the next run
    // reads 41 from it.
    tracker().CheckChallengePercentage(6, 41);
    FileBytes();
    EXPECT_NE(inode(), before);
    NextRun();
    CreateBehaviours();
    EXPECT_EQ(Percent(6), 41);
}

}  // namespace
