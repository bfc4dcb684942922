#include <gtest/gtest.h>

#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;
using testing_support::PixelAt;
using testing_support::RenderTest;
using testing_support::Rgb;

namespace {

// An image covering canvas units [lo, lo + size] of a 160 x 90 canvas (one unit per pixel).
Image& Panel(Canvas& canvas, Vec2 lo, Vec2 size, Color color) {
    RectTransform& rt = RectTransform::Create(canvas.gameObject(), "Panel");
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setAnchoredPosition(lo);
    rt.setSizeDelta(size);
    return rt.gameObject().AddComponent<Image>(color);
}

// Pixel at canvas point (x, y), y up.
Rgb At(SDL_Surface* s, int x, int y) {
    return PixelAt(s, x, s->h - 1 - y);
}

}  // namespace

TEST_F(RenderTest, CanvasDrawsOverTheWorldWithFillsTintsAndGroupAlpha) {
    MakeCamera(Color(0, 0, 0));
    GameObject& world = GameObject::Create("Block");
    world.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(20, 12), Color(0, 0, 1), 100);
    Canvas& canvas = Canvas::Create("Canvas", {160, 90}, 0.5f);

    // A progress bar, 40 % filled from the left.
    Image& bar = Panel(canvas, {10, 10}, {100, 10}, Color(1, 0, 0));
    bar.setFillMethod(Image::FillMethod::Horizontal);
    bar.setFillAmount(0.4f);
    // A button at half alpha through its group, pressed tint off.
    Image& face = Panel(canvas, {120, 50}, {30, 30}, Color(0, 1, 0));
    face.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    Button& button = face.gameObject().AddComponent<Button>();
    button.setInteractable(false);
    Button::ColorBlock dim;
    dim.disabledColor = Color(1, 1, 1, 1);
    button.setColors(dim);

    SDL_Surface* s = renderer().RenderOffscreen();
    EXPECT_EQ(At(s, 5, 5), (Rgb{0, 0, 255}));    // world sprite under the canvas
    EXPECT_EQ(At(s, 20, 15), (Rgb{255, 0, 0}));  // filled part of the bar
    EXPECT_EQ(At(s, 80, 15), (Rgb{0, 0, 255}));  // beyond the fill
    const Rgb mixed = At(s, 135, 65);            // half green over blue
    EXPECT_EQ(mixed.r, 0);
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);

    bar.setFillOrigin(Image::FillOrigin::Right);
    s = renderer().RenderOffscreen();
    EXPECT_EQ(At(s, 20, 15), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(s, 100, 15), (Rgb{255, 0, 0}));
}

TEST_F(RenderTest, UiTextIsDrawnInsideItsRectangle) {
    MakeCamera(Color(0, 0, 0));
    Canvas& canvas = Canvas::Create("Canvas", {160, 90}, 0.5f);
    RectTransform& rt = RectTransform::Create(canvas.gameObject(), "Title");
    rt.setAnchors({0, 0.5f}, {0.5f, 1});  // the top-left quarter
    rt.setSizeDelta({0, 0});
    rt.gameObject().AddComponent<Text>("Formrun", 20, Color(1, 1, 1), TextAnchor::UpperLeft);
    SDL_Surface* s = renderer().RenderOffscreen();
    int inside = 0, outside = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            if (PixelAt(s, x, y).r < 128) continue;
            (x < 80 && y < 45 ? inside : outside)++;
        }
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
}
