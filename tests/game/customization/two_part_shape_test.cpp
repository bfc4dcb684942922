/*
 * Checks the shape content and how a level picks from it. One test walks the shape sets of the
 * customization data and needs no scene. The other stores two shape indexes, enters a level
 * headless and compares the sprites of the TwoPartShape objects in the world with the table
 * entries expected for those indexes.
 */
#include "game/customization/two_part_shape.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "game/save/save_system.h"
#include "game/scenes/headless_play_fixture.h"

namespace {

using game::GameData;
using game::ShapeSet;
using game::TwoPartShape;

TEST(ShapeContent, EveryFormHasSixShapesTheCoinFourAndThePaletteSixteenColours) {
    const game::CustomizationData& data = GameData::Get().customizationData;
    EXPECT_GE(data.colors.size(), 16u);
    for (int s = 0; s < game::kShapeSetCount; ++s) {
        const auto set = static_cast<ShapeSet>(s);
        const auto& shapes = game::ShapesOf(data, set);
        EXPECT_GE(shapes.size(), set == ShapeSet::Coin ? 4u : 6u) << game::ShapeKey(set).name;
        // The two parts are drawn over each other, so they share one size.
        for (const auto& shape : shapes)
            EXPECT_EQ(shape.firstPart->nativeSize, shape.secondPart->nativeSize)
                << shape.firstPart->name;
    }
}

using LevelLookTest = testing_support::HeadlessPlayTest;

// The cube and the coins of a level draw the saved shapes; a saved index beyond its set (an
// edited store) draws the first shape and says so in the log.
TEST_F(LevelLookTest, CubeAndCoinsDrawTheSavedShapesInTheCurrentColours) {
    // Index 4 lies inside the cube set, which holds at least six shapes, so it selects the fifth.
    // Both values are stored before the level is entered.
    game::SaveSystem::SaveValue(4, {"cuSh", game::KeyRole::Shapes});
    game::SaveSystem::SaveValue(1000000, {"coSh", game::KeyRole::Shapes});
    // Capturing starts before the level is entered, so a message from the entry or from the first
    // two frames ends up in the log.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(game::EnterLevel(0, err));
    engine().RunFrames(2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("saved shape 1000000 under \"coSh\" is not one of the 4 shapes"),
              std::string::npos)
        << log;

    const game::CustomizationData& data = GameData::Get().customizationData;
    // Counted because the loop below would pass without checking anything if the world held no
    // shapes.
    int cubes = 0, coins = 0;
    for (TwoPartShape* look : engine().world().FindObjectsOfType<TwoPartShape>()) {
        const bool coin = look->shapeSet() == ShapeSet::Coin;
        const game::ShapesSprites& expected = coin ? data.coinSprites[0] : data.cubeSprites[4];
        EXPECT_EQ(look->firstPart()->sprite(), expected.firstPart);
        EXPECT_EQ(look->secondPart()->sprite(), expected.secondPart);
        if (coin) {
            ++coins;
        } else {
            ++cubes;
            EXPECT_EQ(look->firstPart()->color(), data.topColor);
            EXPECT_EQ(look->secondPart()->color(), data.bottomColor);
        }
    }
    EXPECT_EQ(cubes, 1);
    EXPECT_EQ(coins, 3);
}

}  // namespace
