/*
 * Checks which screen points count as clicks on the interface, by placing images on a pixel canvas
 * and changing their layers. Hits on other layers are passed over and do not end the search.
 */
#include "game/state/user_interface.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

using namespace engine;
using game::UserInterface;
using testing_support::UiTest;

TEST_F(UiTest, ClickedOnUICountsLayersSharingTheUiBits) {
    Canvas& canvas = PixelCanvas();
    Image& pause = Box(canvas.gameObject(), "Pause", {1180, 620}, {80, 80});
    EXPECT_EQ(pause.gameObject().layer(), 5);
    EXPECT_TRUE(UserInterface::ClickedOnUI({1220, 660}));
    EXPECT_FALSE(UserInterface::ClickedOnUI({600, 300}));  // nothing there

    // Layer 5 is binary 101, and a layer counts when it has both of those bits. 7 (111) and 13
    // (1101) do; 4 (100) and 1 (001) have only one each, and 0 has none.
    struct Case {
        int layer;
        bool ui;
    } cases[] = {{7, true}, {13, true}, {4, false}, {1, false}, {0, false}};
    for (const Case& c : cases) {
        pause.gameObject().setLayer(c.layer);
        EXPECT_EQ(UserInterface::ClickedOnUI({1220, 660}), c.ui) << "layer " << c.layer;
    }
}

TEST_F(UiTest, ClickedOnUIWalksPastHitsOnOtherLayers) {
    Canvas& canvas = PixelCanvas();
    Image& panel = Box(canvas.gameObject(), "Panel", {0, 0}, {400, 400});
    Image& overlay = Box(canvas.gameObject(), "Overlay", {0, 0}, {200, 200});  // on top
    overlay.gameObject().setLayer(4);
    EXPECT_TRUE(UserInterface::ClickedOnUI({100, 100}));  // the panel below still counts
    panel.gameObject().setLayer(0);
    EXPECT_FALSE(UserInterface::ClickedOnUI({100, 100}));
}
