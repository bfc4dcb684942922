// The UI values menus animate (alpha, anchored position, fill, group alpha, scale) through tweens.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;
using testing_support::UiTest;

TEST_F(UiTest, UiValuesAnimateThroughTweensOnRealTime) {
    Canvas& canvas = PixelCanvas();
    // The start values matter: y at -380, the fill at 0 and the label's alpha at 0 all differ from
    // their targets, so each of these tweens has a distance to cover.
    Image& background = Box(canvas.gameObject(), "Toast", {0, -380}, {600, 80});
    RectTransform& rect = *background.GetComponent<RectTransform>();
    Text& label = background.gameObject().AddComponent<Text>("Saved", 30, Color(1, 1, 1, 0));
    CanvasGroup& group = canvas.gameObject().AddComponent<CanvasGroup>();
    background.setFillMethod(Image::FillMethod::Horizontal);
    background.setFillAmount(0);

    Tweens& tweens = Tweens::Get();
    tweens.FadeAlpha(label, &Text::color, &Text::setColor, 1.0f, 0.5f).SetRealTime();
    // Axis 1 is y: the toast slides from -380 up to -325.
    tweens
        .ToAxis(rect, &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition, 1,
                -325.0f, 0.5f)
        .SetRealTime();
    tweens.To(background, &Image::fillAmount, &Image::setFillAmount, 1.0f, 0.5f).SetRealTime();
    tweens.To(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.25f, 0.5f).SetRealTime();
    tweens.Scale(rect.transform(), Vec3(0.5f), 0.5f).SetRealTime();

    Time::setTimeScale(0);  // paused: real-time animations go on
    // At 60 frames a second this is about 0.67 s, longer than the 0.5 s each tween takes, so the
    // end values are due.
    Frames(40);
    // No frame runs after this, so the values checked below were all reached while the time scale
    // was 0.
    Time::setTimeScale(1);
    EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -325.0f);
    EXPECT_FLOAT_EQ(background.fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(rect.transform().localScale().x, 0.5f);
}
