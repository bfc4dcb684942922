/*
 * Checks the challenge list and the completion banner by looking up named objects in the built
 * tree. The list test builds rows from four altered definitions, reads each row's texts and active
 * flags, then hides and shows the list to check its scroll position. The banner test completes a
 * challenge through the tracker with game time stopped, then compares the panel's position and one
 * rendered pixel at chosen moments. Both depend on the exact object names, so renaming a part of a
 * row or of the banner means changing them here too.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/render_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/challenges/challenges_tracker.h"
#include "game/save/game_data.h"
#include "game/scenes/challenge_screens.h"
#include "game/scenes/headless_play_fixture.h"
#include "game/scenes/widgets.h"

namespace {

using game::ChallengeType;
using ScreensTest = testing_support::HeadlessPlayTest;

// Also matches the root itself, since the object sought may be a root of the world. The banner
// test relies on null for a root without a match and goes on to the next one.
engine::GameObject* FindIn(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    return root.FindDescendant(name);
}

std::string TextOf(engine::GameObject& row, const char* name) {
    return row.FindDescendant(name)->GetComponent<engine::Text>()->text();
}

// FindDescendant has to return switched-off objects too: false can only come from a part that was
// found, and the texts of hidden parts are read as well.
bool Shown(engine::GameObject& row, const char* name) {
    return row.FindDescendant(name)->activeSelf();
}

// Definitions 0 (Coin, 0 %), 1 (Level, 45 %), 2 (Coin, 100 %) and 3 (Level, 0 %) are listed
// level first, in index order within a type, with what each progress shows.
TEST_F(ScreensTest, TheListGroupsByTypeAndShowsEachProgress) {
    // A copy, so cutting the list to four definitions leaves the shared game data whole; the
    // banner test reads challenge 3 from it.
    game::GameData data = game::GameData::Get();
    auto& defs = data.challengesData.challenges;
    defs.resize(4);
    const ChallengeType types[] = {ChallengeType::Coin, ChallengeType::Level, ChallengeType::Coin,
                                   ChallengeType::Level};
    const int percentages[] = {0, 45, 100, 0};
    for (int i = 0; i < 4; ++i) {
        defs[i].challengeName = fmt::format("C{}", i);
        defs[i].lockedDescription = fmt::format("locked {}", i);
        defs[i].unlockedDescription = fmt::format("done {}", i);
        defs[i].challengeType = types[i];
        defs[i].percentage = percentages[i];
    }
    engine::GameObject& canvas = game::widgets::MakeCanvas("Canvas", 0).gameObject();
    engine::RectTransform& area = game::widgets::Stretched(canvas, "Challenges Area");
    game::BuildChallengeList(area, data);
    engine().Frame(1.0 / 60);

    engine::GameObject& content = *FindIn(area.gameObject(), "Content");
    // The order of the children is the order of the list, so the rows below are compared by
    // position.
    ASSERT_EQ(content.children().size(), 4u);
    struct Row {
        std::string name, description, percentage;
        bool percentageShown, lock, check, backdrop;
    };
    std::vector<Row> rows;
    for (const auto& r : content.children())
        rows.push_back({TextOf(*r, "Row Name"), TextOf(*r, "Row Description"),
                        TextOf(*r, "Row Percentage"), Shown(*r, "Row Percentage"),
                        Shown(*r, "Row Lock"), Shown(*r, "Row Check"), Shown(*r, "Row Backdrop")});
    EXPECT_EQ(rows[0].name, "C1");
    EXPECT_EQ(rows[0].percentage, "45%");
    // At 45 % the row shows both the number and the lock. The backdrop goes by the row's place and
    // not by the definition's index: definitions 1 and 3 are both odd, yet only the first of them
    // has it.
    EXPECT_TRUE(rows[0].percentageShown && rows[0].lock && !rows[0].check && rows[0].backdrop);
    EXPECT_EQ(rows[1].name, "C3");
    // At 0 % the number is hidden and the lock alone tells the state.
    EXPECT_FALSE(rows[1].percentageShown || rows[1].backdrop);
    EXPECT_TRUE(rows[1].lock);
    EXPECT_EQ(rows[2].name, "C0");
    EXPECT_EQ(rows[2].description, "locked 0");
    EXPECT_TRUE(rows[2].backdrop);
    EXPECT_EQ(rows[3].name, "C2");
    // At 100 % the row takes the unlocked description, and the check replaces both lock and
    // number.
    EXPECT_EQ(rows[3].description, "done 2");
    EXPECT_FALSE(rows[3].percentageShown || rows[3].lock);
    EXPECT_TRUE(rows[3].check);

    // Scrolled away and shown again, the list opens at its start.
    auto* scroll = FindIn(area.gameObject(), "Challenge List")->GetComponent<engine::ScrollRect>();
    scroll->ScrollTo(1e19f);
    area.gameObject().SetActive(false);
    area.gameObject().SetActive(true);
    EXPECT_EQ(content.GetComponent<engine::RectTransform>()->anchoredPosition().y, 0);
}

// A challenge completed while the game is paused: its banner slides down on screen, stays, goes
// back up and its canvas hides, all on real time.
TEST_F(ScreensTest, TheBannerSlidesInAndOutOnScreenWhilePaused) {
    engine().Use<engine::Renderer>();
    // Stopped before the completion, so that no part of the slide can run on game time.
    engine::Time::setTimeScale(0);
    game::ChallengesTracker::Instance()->CheckChallengePercentage(3, 100);
    engine::GameObject* banner = nullptr;
    // The banner may sit below any root, so all are searched; the assertion then stops the test
    // before a null pointer is used.
    for (const auto& root : engine().world().roots())
        if (auto* found = FindIn(*root, "Challenge Banner")) banner = found;
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(banner->FindDescendant("Headline")->GetComponent<engine::Text>()->text(),
              "Challenge Completed!");
    EXPECT_EQ(banner->FindDescendant("Challenge Name")->GetComponent<engine::Text>()->text(),
              game::GameData::Get().challengesData.challenges[3].challengeName);

    // 75 frames at 60 a second. The slide in takes 1 s, so the panel has been at rest for 0.25 s
    // and is still far from the way out, which starts at 2.5 s.
    engine().RunFrames(75);  // 1.25 s: in place, 50 units below the top
    auto* panel = banner->FindDescendant("Banner Panel")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -50);
    SDL_Surface* s = engine().Use<engine::Renderer>().RenderOffscreen();
    // Near the panel's left edge, 100 of 1080 units below the top: its face.
    const auto face = game::widgets::kPanel;
    // Adding 0.5 before the cast rounds each channel instead of cutting it: 0.5 gives 127.5 + 0.5
    // = 128.
    const testing_support::Rgb expected{static_cast<int>(face.r * 255 + 0.5f),
                                        static_cast<int>(face.g * 255 + 0.5f),
                                        static_cast<int>(face.b * 255 + 0.5f)};
    // One canvas unit is 720 / 1080 = 2/3 of a pixel, so the sample lies at x = 640 - 480 * 2/3 =
    // 320 and y = 100 * 2/3 = 66.7, cut to 66.
    const float scale = 720.0f / 1080;
    EXPECT_EQ(testing_support::PixelAt(s, static_cast<int>(640 - 480 * scale),
                                       static_cast<int>(100 * scale)),
              expected);

    // 75 + 180 = 255 frames, which is 0.5 s after the whole 3.75 s sequence has ended.
    engine().RunFrames(60 * 3);  // 4.25 s: back above the screen, the canvas hidden
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 250);
    EXPECT_FALSE(banner->activeSelf());
    engine::Time::setTimeScale(1);
}

}  // namespace
