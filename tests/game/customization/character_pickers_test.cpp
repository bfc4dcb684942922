#include <gtest/gtest.h>

#include "game/customization/character_pickers_fixture.h"
#include "game/customization/two_part_shape.h"
#include "game/scenes/headless_play.h"
#include "game/scenes/scenes.h"
#include "game/ui/ui_menu_manager.h"

namespace {

using game::KeyRole;
using game::ShapeSet;
using Pickers = testing_support::CharacterPickersTest;

// The frame object sits on exactly this button.
bool Framed(const engine::GameObject& button, const char* frame) {
    for (const auto& c : button.children())
        if (c->name() == frame) return true;
    return false;
}

TEST_F(Pickers, AFreshInstallShowsShapeZeroAndColoursZeroAndThree) {
    ShowCharacterArea();
    const auto& look = Look();
    EXPECT_EQ(pickers.shapes->selectedShape(), 0);
    EXPECT_EQ(Preview(0).sprite(), look.cubeSprites[0].firstPart);
    EXPECT_EQ(Preview(1).sprite(), look.cubeSprites[0].secondPart);
    EXPECT_FLOAT_EQ(Preview(0).transform().localScale().x, 1.75f);
    EXPECT_EQ(Preview(0).color(), look.colors[0]);
    EXPECT_EQ(Preview(1).color(), look.colors[3]);
    EXPECT_TRUE(Framed(ShapeButton(0), "Shape Frame"));
    EXPECT_TRUE(Framed(ColourButton(0, 0), "Colour Frame"));
    EXPECT_TRUE(Framed(ColourButton(1, 3), "Colour Frame"));
    EXPECT_FALSE(ApplyEnabled());
}

// A player picks a cube shape and two colours, looks at the ship tab and back: the preview shows
// the saved cube again while the pick waits; applying saves every choice.
TEST_F(Pickers, APickWaitsForApplyWhileOtherTabsAreShown) {
    ShowCharacterArea();
    const auto& look = Look();
    Tap(ShapeButton(2));
    EXPECT_EQ(Preview(0).sprite(), look.cubeSprites[2].firstPart);
    EXPECT_TRUE(Framed(ShapeButton(2), "Shape Frame"));
    EXPECT_TRUE(ApplyEnabled());
    Tap(ColourButton(0, 5));
    Tap(Area("Second Colour Slot"));  // the second slot's colours take the first's place
    Tap(ColourButton(1, 5));          // one colour may serve both slots
    EXPECT_EQ(Preview(0).color(), look.colors[5]);
    EXPECT_EQ(Preview(1).color(), look.colors[5]);
    EXPECT_TRUE(Framed(ColourButton(1, 5), "Colour Frame"));

    Tap(Area("Ship"));
    EXPECT_EQ(Preview(0).sprite(), look.shipSprites[0].firstPart);
    EXPECT_FLOAT_EQ(Preview(0).transform().localScale().x, 1.5f);
    Tap(Area("Cube"));
    EXPECT_EQ(Preview(0).sprite(), look.cubeSprites[0].firstPart);
    EXPECT_TRUE(Framed(ShapeButton(0), "Shape Frame"));
    EXPECT_EQ(Saved("cuSh", KeyRole::Shapes), -1);

    Tap(Area("Apply Button"));
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(Saved("cuSh", KeyRole::Shapes), 2);
    EXPECT_EQ(Saved("shSh", KeyRole::Shapes), 0);
    EXPECT_EQ(Saved("toco", KeyRole::Colour), 5);
    EXPECT_EQ(Saved("botco", KeyRole::Colour), 5);
}

// The whole road by a touch script, as a headless run plays it: the character tab, the third
// cube, pink and white, apply, the games tab and the first card's play button. The choices are
// saved and the cube of the level wears them.
TEST_F(Pickers, ATouchScriptPicksAShapeAndColoursThatTheLevelShows) {
    game::HeadlessPlayOptions o;
    o.level = -1;  // from the menu
    std::string error;
    ASSERT_TRUE(game::TouchScript::Parse(R"(
        0.5 down 384 670
        0.55 up 384 670
        0.8 down 577 227
        0.85 up 577 227
        1.1 down 821 393
        1.15 up 821 393
        1.25 down 867 310
        1.3 up 867 310
        1.4 down 984 393
        1.45 up 984 393
        1.7 down 263 460
        1.75 up 263 460
        2.0 down 640 670
        2.05 up 640 670
        2.4 down 640 463
        2.45 up 640 463
    )",
                                         "pick.txt", o.script, error))
        << error;
    o.until = game::HeadlessPlayOptions::Until::Seconds;
    o.seconds = 3.5;
    Play(o);
    ASSERT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene) << out.str();
    EXPECT_EQ(Saved("cuSh", KeyRole::Shapes), 2);
    EXPECT_EQ(Saved("toco", KeyRole::Colour), 5);
    EXPECT_EQ(Saved("botco", KeyRole::Colour), 7);
    const auto& look = Look();
    const auto looks = engine().world().FindObjectsOfType<game::TwoPartShape>();
    const auto cube = std::find_if(looks.begin(), looks.end(), [](game::TwoPartShape* s) {
        return s->shapeSet() == ShapeSet::Cube;
    });
    ASSERT_NE(cube, looks.end());
    EXPECT_EQ((*cube)->firstPart()->sprite(), look.cubeSprites[2].firstPart);
    EXPECT_EQ((*cube)->secondPart()->sprite(), look.cubeSprites[2].secondPart);
    EXPECT_EQ((*cube)->firstPart()->color(), look.colors[5]);
    EXPECT_EQ((*cube)->secondPart()->color(), look.colors[7]);
}

TEST_F(Pickers, BallAndCoinPicksWaitForTheNextVisitToShow) {
    ShowCharacterArea();
    const auto& look = Look();
    Tap(Area("Ball"));
    Tap(ShapeButton(3));
    EXPECT_EQ(Preview(0).sprite(), look.circleSprites[0].firstPart);
    EXPECT_TRUE(Framed(ShapeButton(0), "Shape Frame"));
    Tap(Area("Coin"));
    EXPECT_FALSE(Preview(0).gameObject().activeSelf());  // no coin preview
    Tap(ShapeButton(1));
    Tap(Area("Apply Button"));
    EXPECT_EQ(Saved("ciSh", KeyRole::Shapes), 3);
    EXPECT_EQ(Saved("coSh", KeyRole::Shapes), 1);
    EXPECT_TRUE(Framed(ShapeButton(0), "Shape Frame"));
    Tap(Area("Coin"));  // shown again after the save: the frame marks the saved coin
    EXPECT_TRUE(Framed(ShapeButton(1), "Shape Frame"));
    Tap(Area("Ball"));
    EXPECT_EQ(Preview(0).sprite(), look.circleSprites[3].firstPart);
    EXPECT_FLOAT_EQ(Preview(0).transform().localScale().x, 1.25f);
    EXPECT_TRUE(Framed(ShapeButton(3), "Shape Frame"));
}

// Leaving the area with picks not applied asks first. Discarding keeps the picked colour in the
// shared data (a level started now wears it) until the area is shown again; keeping saves.
TEST_F(Pickers, LeavingWithPendingPicksAsksToKeepOrDiscard) {
    Save(2, "toco", KeyRole::Colour);
    ShowCharacterArea();
    Tap(ShapeButton(4));
    Tap(ColourButton(0, 7));
    auto& menu = Get<game::UIMenuManager>("Menu Managers");
    Tap("Games Tab");
    EXPECT_EQ(menu.shownTab(), game::UIMenuManager::Character);
    EXPECT_TRUE(Find("Apply Changes Canvas").activeSelf());
    Key(engine::Key::Escape);  // no decision: the dialog goes, the area stays
    Seconds(0.5);
    EXPECT_FALSE(Find("Apply Changes Canvas").activeSelf());
    EXPECT_EQ(menu.shownTab(), game::UIMenuManager::Character);

    Tap("Games Tab");
    Tap("Discard Button");
    Seconds(0.5);
    EXPECT_EQ(menu.shownTab(), game::UIMenuManager::Games);
    EXPECT_FALSE(Find("Apply Changes Canvas").activeSelf());
    EXPECT_EQ(Look().topColor, Look().colors[7]);
    EXPECT_EQ(Saved("cuSh", KeyRole::Shapes), -1);
    Tap("Character Tab");
    EXPECT_EQ(Look().topColor, Look().colors[2]);
    EXPECT_EQ(pickers.shapes->PendingIndex(ShapeSet::Cube), 0);
    EXPECT_TRUE(Framed(ColourButton(0, 2), "Colour Frame"));

    Tap(ShapeButton(4));
    Tap("Statistics Tab");
    Tap("Keep Button");
    Seconds(0.5);
    EXPECT_EQ(menu.shownTab(), game::UIMenuManager::Statistics);
    EXPECT_EQ(Saved("cuSh", KeyRole::Shapes), 4);
    EXPECT_EQ(Saved("toco", KeyRole::Colour), 2);
}

TEST_F(Pickers, SavedColoursOutsideThePaletteFallBackToTheFirstWithALogLine) {
    Save(1000, "toco", KeyRole::Colour);
    Save(18, "botco", KeyRole::Colour);
    testing::internal::CaptureStderr();
    ShowCharacterArea();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("saved colour 1000 under \"toco\" is not one of the"), std::string::npos)
        << log;
    EXPECT_NE(log.find("saved colour 18 under \"botco\""), std::string::npos) << log;
    EXPECT_EQ(Look().topColor, Look().colors[0]);
    EXPECT_EQ(Look().bottomColor, Look().colors[0]);
    EXPECT_TRUE(Framed(ColourButton(1, 0), "Colour Frame"));
}

}  // namespace
