/*
 * Plays the challenge banner's queue through frames of real time and checks it against a view that
 * records each call with its unscaled time. SetUp creates the loader, the tracker and the banner,
 * so a test adds challenge indices, runs frames, and reads back the shown texts, the waiting
 * indices and the banner's running and canvas flags. The cases cover order and spacing, a paused
 * game, a scene load, completions coming from the tracker and a switched-off object.
 */
#include "game/challenges/challenge_completed_manager.h"

#include <gtest/gtest.h>

#include "game/challenges/challenges_fixture.h"

namespace {

class ChallengeCompletedManagerTest : public testing_support::ChallengesTest {
protected:
    void SetUp() override {
        ChallengesTest::SetUp();
        CreateBehaviours();
    }
    // Real times at which the banner's texts were set, with the names shown.
    std::vector<std::pair<double, std::string>> Shown() const {
        std::vector<std::pair<double, std::string>> shown;
        // Only text calls count; substr(6) cuts the six characters of "texts ", leaving "headline
        // / name".
        for (const auto& c : view.calls)
            if (c.what.starts_with("texts ")) shown.push_back({c.at, c.what.substr(6)});
        return shown;
    }
    std::string Name(int index) const {
        return data.challenges[static_cast<std::size_t>(index)].challengeName;
    }
};

TEST_F(ChallengeCompletedManagerTest, BannersPlayOneAtATimeInCompletionOrder) {
    Frames(1);
    view.calls.clear();
    banner().AddToList(5);
    banner().AddToList(3);
    banner().AddToList(4);
    EXPECT_TRUE(banner().isRunning());
    EXPECT_TRUE(banner().canvasVisible());
    // Three banners need 3 * 3.75 = 11.25 s, so 12 s leave the queue empty with a margin.
    Frames(60 * 12);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].second, "Challenge Completed! / " + Name(5));
    EXPECT_EQ(shown[1].second, "Challenge Completed! / " + Name(3));
    EXPECT_EQ(shown[2].second, "Challenge Completed! / " + Name(4));
    // 2.5 s in, 1.25 s out: 3.75 s from one start to the next (within a frame of 1/60 s each wait).
    EXPECT_NEAR(shown[1].first - shown[0].first, 3.75, 2.0 / 60);
    EXPECT_NEAR(shown[2].first - shown[1].first, 3.75, 2.0 / 60);
    EXPECT_FALSE(banner().isRunning());
    EXPECT_FALSE(banner().canvasVisible());
    EXPECT_TRUE(banner().waitingChallenges().empty());

    // What was recorded before the second banner's texts belongs to the first one; a "hide" at its
    // end would fail here, because the canvas must stay up while others wait.
    std::vector<std::string> first;
    for (const auto& c : view.calls) {
        if (c.at >= shown[1].first) break;
        first.push_back(c.what);
    }
    EXPECT_EQ(first, (std::vector<std::string>{"show", "texts Challenge Completed! / " + Name(5),
                                               "move -50 1000ms", "move 250 1000ms"}));
}

TEST_F(ChallengeCompletedManagerTest, BannerRunsWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0);
    banner().AddToList(14);
    // After 2 s the banner's 3.75 s are not over, after 4 s they are.
    Frames(60 * 2);
    EXPECT_TRUE(banner().isRunning());
    Frames(60 * 2);
    EXPECT_FALSE(banner().isRunning());
    EXPECT_FALSE(banner().canvasVisible());
}

TEST_F(ChallengeCompletedManagerTest, SceneLoadHidesTheCanvasButNotTheQueue) {
    engine().scenes().Register(0, "Menu", [] {});
    engine().scenes().Register(1, "Level", [] {});
    banner().AddToList(3);
    banner().AddToList(4);
    Frames(60);
    engine().scenes().LoadScene(1);
    Frames(1);
    EXPECT_FALSE(banner().canvasVisible());
    EXPECT_TRUE(banner().isRunning());
    EXPECT_EQ(Waiting(), (std::vector<std::int32_t>{3, 4}));
    // 61 + 180 frames make about 4 s, just past the first banner's 3.75 s: 3 has left the queue,
    // while 4 is on show and still listed, since an index leaves only when its banner ends.
    Frames(60 * 3);
    EXPECT_TRUE(banner().canvasVisible());  // the next banner shows it again
    EXPECT_EQ(Waiting(), std::vector<std::int32_t>{4});
}

TEST_F(ChallengeCompletedManagerTest, TrackerCompletionsReachTheBanner) {
    tracker().CheckOnAttemptChallenges(2000);
    EXPECT_EQ(Waiting(), (std::vector<std::int32_t>{10, 11}));
    EXPECT_TRUE(banner().canvasVisible());
}

TEST_F(ChallengeCompletedManagerTest, SwitchedOffBannerResumesItsQueue) {
    banner().AddToList(3);
    banner().gameObject().SetActive(false);
    banner().AddToList(4);
    // Longer than one banner takes, so a queue that still moved while switched off would have lost
    // 3.
    Frames(60 * 5);
    EXPECT_EQ(Waiting(), (std::vector<std::int32_t>{3, 4}));
    banner().gameObject().SetActive(true);
    // 8 s cover both banners at 3.75 s each, even if the interrupted one starts over.
    Frames(60 * 8);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(Shown().back().second, "Challenge Completed! / " + Name(4));
}

}  // namespace
