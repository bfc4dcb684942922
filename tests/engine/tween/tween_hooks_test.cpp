// The UI and sprite values the game animates go through the generic getter/setter form.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tween_fixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Vec2;
using TweenHooksTest = testing_support::TweenTest;

// All five tweens are linear and last 0.5 s, so two frames of 0.125 s bring them halfway and two
// more to the end. Three of them share a target with another tween, yet run side by side because
// they drive different properties.
TEST_F(TweenHooksTest, RectSizesPositionsImageColoursFillsAndSpriteColours) {
    engine::RectTransform& rect = engine::RectTransform::Create(object(), "panel");
    auto& image = rect.gameObject().AddComponent<engine::Image>(Color(1, 1, 1, 1));
    auto& sprite = object().AddComponent<engine::SpriteRenderer>(engine::ShapeKind::Rectangle,
                                                                 Vec2(1, 1), Color(1, 1, 1, 1));
    rect.setAnchoredPosition({10, -380});
    image.setFillAmount(0);

    auto& tw = tweens();
    tw.To(rect, &engine::RectTransform::sizeDelta, &engine::RectTransform::setSizeDelta,
          Vec2(225, 225), 0.5f)
        .SetEase(Ease::Linear);
    // Axis 1 is y: it goes from -380 to -325 and stands at -352.5 halfway.
    tw.ToAxis(rect, &engine::RectTransform::anchoredPosition,
              &engine::RectTransform::setAnchoredPosition, 1, -325.0f, 0.5f)
        .SetEase(Ease::Linear);
    // Only alpha changes, so red is still 1 when alpha has reached 0.5. The sprite's tween below
    // goes to a whole colour instead, and its green falls to 0.5 too.
    tw.FadeAlpha(image, &engine::Image::color, &engine::Image::setColor, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    tw.To(image, &engine::Image::fillAmount, &engine::Image::setFillAmount, 1.0f, 0.5f)
        .SetEase(Ease::Linear);
    tw.To(sprite, &engine::SpriteRenderer::color, &engine::SpriteRenderer::setColor,
          Color(0, 0, 0, 0), 0.5f)
        .SetEase(Ease::Linear);
    Step(2);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -352.5f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 10);  // the other axis is left alone
    EXPECT_FLOAT_EQ(image.color().a, 0.5f);
    EXPECT_FLOAT_EQ(image.color().r, 1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(sprite.color().g, 0.5f);
    Step(2);
    EXPECT_EQ(rect.sizeDelta(), Vec2(225, 225));
    EXPECT_EQ(rect.anchoredPosition(), Vec2(10, -325));
    EXPECT_EQ(image.color(), Color(1, 1, 1, 0));
    EXPECT_EQ(sprite.color(), Color(0, 0, 0, 0));
    // The call returns how many tweens it stopped, so 0 shows that finished ones are already gone.
    EXPECT_EQ(tweens().KillTweensOf(rect), 0);  // all done
}

}  // namespace
