#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;
using testing_support::UiTest;

namespace {

void ExpectCorners(const RectFrame& f, Vec2 lo, Vec2 hi) {
    const auto c = f.ScreenCorners();  // bottom-left, top-left, top-right, bottom-right
    EXPECT_NEAR(c[0].x, lo.x, 1e-2);
    EXPECT_NEAR(c[0].y, lo.y, 1e-2);
    EXPECT_NEAR(c[2].x, hi.x, 1e-2);
    EXPECT_NEAR(c[2].y, hi.y, 1e-2);
}

}  // namespace

TEST(CanvasScaleTest, MatchBlendsWidthAndHeightRatios) {
    // A landscape screen (narrower than 4:3 would be letterboxed to 4:3 first).
    EngineOptions o;
    o.width = 1600;
    o.height = 1000;
    Engine e(o);
    struct Case {
        float match;
        float scale;
    } cases[] = {{0, 1600.0f / 1920},
                 {1, 1000.0f / 1080},
                 {0.5f, std::sqrt(1600.0f / 1920 * 1000.0f / 1080)}};
    for (const Case& c : cases) {
        Canvas& canvas = Canvas::Create("Canvas", {1920, 1080}, c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5) << "match " << c.match;
        EXPECT_NEAR(canvas.size().x, 1600 / c.scale, 1e-2);
    }
}

TEST_F(UiTest, AnchorsPivotAndOffsetsMapToTheScreenUnderAScaledCanvas) {
    // 1920 x 1080 reference on a 1280 x 720 screen: 2/3 of a pixel per canvas unit.
    Canvas& canvas = Canvas::Create("Canvas", {1920, 1080}, 0.5f);
    ASSERT_NEAR(canvas.scaleFactor(), 2.0f / 3.0f, 1e-5);

    // Top-right corner, 20 units in from the right and 10 down from the top.
    RectTransform& panel = RectTransform::Create(canvas.gameObject(), "Panel");
    panel.setAnchors({1, 1}, {1, 1});
    panel.setPivot({1, 1});
    panel.setAnchoredPosition({-20, -10});
    panel.setSizeDelta({200, 100});
    EXPECT_EQ(panel.gameObject().layer(), 5);
    // Canvas units around the centre: x 740..940, y 430..530.
    ExpectCorners(panel.frame(), {640 + 740 * 2.0f / 3, 360 + 430 * 2.0f / 3},
                  {640 + 940 * 2.0f / 3, 360 + 530 * 2.0f / 3});

    // Stretched inside it with a 10-unit inset.
    RectTransform& inner = RectTransform::Create(panel.gameObject(), "Inner");
    inner.Stretch(10);
    ExpectCorners(inner.frame(), {640 + 750 * 2.0f / 3, 360 + 440 * 2.0f / 3},
                  {640 + 930 * 2.0f / 3, 360 + 520 * 2.0f / 3});

    // Half scale on the panel shrinks everything towards the panel's pivot (its top-right).
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    const Vec2 pivot{640 + 940 * 2.0f / 3, 360 + 530 * 2.0f / 3};
    ExpectCorners(panel.frame(), pivot - Vec2(200, 100) * (2.0f / 3 * 0.5f), pivot);
    ExpectCorners(inner.frame(), pivot - Vec2(190, 90) * (2.0f / 3 * 0.5f),
                  pivot - Vec2(10, 10) * (2.0f / 3 * 0.5f));

    // Horizontal stretch with a centre pivot and an offset: anchors 0.25..0.75 of the width.
    RectTransform& bar = RectTransform::Create(canvas.gameObject(), "Bar");
    bar.setAnchors({0.25f, 0}, {0.75f, 0});
    bar.setPivot({0.5f, 0});
    bar.setAnchoredPosition({0, 30});
    bar.setSizeDelta({0, 40});
    ExpectCorners(bar.frame(), {320, 20}, {960, 20 + 40 * 2.0f / 3});
    EXPECT_TRUE(bar.ContainsScreenPoint({640, 30}));
    EXPECT_FALSE(bar.ContainsScreenPoint({640, 10}));
}

TEST_F(UiTest, RotatedRectangleHitsItsTurnedShape) {
    Canvas& canvas = PixelCanvas();
    RectTransform& bar = RectTransform::Create(canvas.gameObject(), "Bar");
    bar.setSizeDelta({400, 20});  // centred on the screen
    EXPECT_TRUE(bar.ContainsScreenPoint({640 + 150, 360}));
    bar.transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar.ContainsScreenPoint({640 + 150, 360}));
    EXPECT_TRUE(bar.ContainsScreenPoint({640, 360 + 150}));
}
