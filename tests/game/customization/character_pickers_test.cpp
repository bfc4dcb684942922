#include <gtest/gtest.h>

#include "game/customization/character_pickers_fixture.h"
#include "game/customization/two_part_shape.h"
#include "game/scenes/scenes.h"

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

// A player picks a cube shape and two colours, looks at the ship tab, applies, plays: the
// choices are saved and the cube in the level wears them.
TEST_F(Pickers, PickedCubeShapeAndColoursAreSavedAndWornInTheLevel) {
    ShowCharacterArea();
    const auto& look = Look();
    Tap(ShapeButton(2));
    EXPECT_EQ(Preview(0).sprite(), look.cubeSprites[2].firstPart);
    EXPECT_TRUE(Framed(ShapeButton(2), "Shape Frame"));
    EXPECT_TRUE(ApplyEnabled());
    Tap(ColourButton(0, 5));
    Tap(ColourButton(1, 5));  // one colour may serve both slots
    EXPECT_EQ(Preview(0).color(), look.colors[5]);
    EXPECT_EQ(Preview(1).color(), look.colors[5]);
    EXPECT_TRUE(Framed(ColourButton(1, 5), "Colour Frame"));

    // The ship tab and back: the preview shows the saved cube, the pick is still pending.
    Tap(Find("Ship"));
    EXPECT_EQ(Preview(0).sprite(), look.shipSprites[0].firstPart);
    EXPECT_FLOAT_EQ(Preview(0).transform().localScale().x, 1.5f);
    Tap(Find("Cube"));
    EXPECT_EQ(Preview(0).sprite(), look.cubeSprites[0].firstPart);
    EXPECT_TRUE(Framed(ShapeButton(0), "Shape Frame"));
    EXPECT_EQ(Saved("cuSh", KeyRole::Shapes), -1);

    Tap(Find("Apply Button"));
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(Saved("cuSh", KeyRole::Shapes), 2);
    EXPECT_EQ(Saved("shSh", KeyRole::Shapes), 0);
    EXPECT_EQ(Saved("toco", KeyRole::Colour), 5);
    EXPECT_EQ(Saved("botco", KeyRole::Colour), 5);

    ASSERT_TRUE(game::EnterLevel(0, err));
    engine().RunFrames(3);
    const auto looks = engine().world().FindObjectsOfType<game::TwoPartShape>();
    const auto cube = std::find_if(looks.begin(), looks.end(), [](game::TwoPartShape* s) {
        return s->shapeSet() == ShapeSet::Cube;
    });
    ASSERT_NE(cube, looks.end());
    EXPECT_EQ((*cube)->firstPart()->sprite(), look.cubeSprites[2].firstPart);
    EXPECT_EQ((*cube)->firstPart()->color(), look.colors[5]);
    EXPECT_EQ((*cube)->secondPart()->color(), look.colors[5]);
}

TEST_F(Pickers, BallAndCoinPicksWaitForTheNextVisitToShow) {
    ShowCharacterArea();
    const auto& look = Look();
    Tap(Find("Ball"));
    Tap(ShapeButton(3));
    EXPECT_EQ(Preview(0).sprite(), look.circleSprites[0].firstPart);
    EXPECT_TRUE(Framed(ShapeButton(0), "Shape Frame"));
    Tap(Find("Coin"));
    EXPECT_FALSE(Preview(0).gameObject().activeSelf());  // no coin preview
    Tap(ShapeButton(1));
    Tap(Find("Apply Button"));
    EXPECT_EQ(Saved("ciSh", KeyRole::Shapes), 3);
    EXPECT_EQ(Saved("coSh", KeyRole::Shapes), 1);
    EXPECT_TRUE(Framed(ShapeButton(0), "Shape Frame"));
    Tap(Find("Coin"));  // shown again after the save: the frame marks the saved coin
    EXPECT_TRUE(Framed(ShapeButton(1), "Shape Frame"));
    Tap(Find("Ball"));
    EXPECT_EQ(Preview(0).sprite(), look.circleSprites[3].firstPart);
    EXPECT_FLOAT_EQ(Preview(0).transform().localScale().x, 1.25f);
    EXPECT_TRUE(Framed(ShapeButton(3), "Shape Frame"));
}

// Leaving the area drops what was not applied; the level started in between still wears the
// picked colour, as the shared data carries it until the area is shown again.
TEST_F(Pickers, ShowingTheAreaAgainDropsPendingPicks) {
    Save(2, "toco", KeyRole::Colour);
    ShowCharacterArea();
    Tap(ShapeButton(4));
    Tap(ColourButton(0, 7));
    SetAreaShown(false);
    EXPECT_EQ(Look().topColor, Look().colors[7]);
    SetAreaShown(true);
    EXPECT_EQ(Look().topColor, Look().colors[2]);
    EXPECT_EQ(pickers.shapes->PendingIndex(ShapeSet::Cube), 0);
    EXPECT_TRUE(Framed(ColourButton(0, 2), "Colour Frame"));
    pickers.customizationManager->SaveCharacterData();
    EXPECT_EQ(Saved("cuSh", KeyRole::Shapes), 0);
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
