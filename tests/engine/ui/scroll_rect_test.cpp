#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/render/render_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;
using Kind = PointerEvent::Kind;
using testing_support::PixelAt;
using testing_support::Rgb;
using testing_support::UiTest;

// A window 300 high over a list of five 100-high rows (a button each): dragging moves the list
// within its ends, rows scrolled out are neither drawn nor touched, and a drag over a row's
// button does not click it.
TEST_F(UiTest, AMaskedListScrollsByDragWithinItsEnds) {
    engine().Use<Renderer>();
    Canvas& canvas = PixelCanvas();
    Image& window = Box(canvas.gameObject(), "Window", {100, 200}, {400, 300});
    window.setColor(Color(0, 0, 0));
    window.gameObject().AddComponent<RectMask>();
    RectTransform& content = RectTransform::Create(window.gameObject(), "Content");
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 500});
    auto& scroll = window.gameObject().AddComponent<ScrollRect>(&content);
    int clicks[5] = {};
    for (int i = 0; i < 5; ++i) {
        Image& row = Box(content.gameObject(), "Row", {0, 400.0f - 100.0f * i}, {400, 100});
        row.setColor(Color(0, 1, 0));
        row.gameObject().AddComponent<Button>().onClick.Add([&clicks, i] { ++clicks[i]; });
    }
    EXPECT_FLOAT_EQ(scroll.maxScroll(), 200);
    auto pixel = [&](int x, int y) {
        SDL_Surface* s = engine().Use<Renderer>().RenderOffscreen();
        return PixelAt(s, x, s->h - 1 - y);
    };
    // Rows 3 and 4 hang below the window: clipped, and a tap there reaches nothing.
    EXPECT_EQ(pixel(300, 150), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(300, 250), (Rgb{0, 255, 0}));
    Tap({300, 150});
    EXPECT_EQ(clicks[3] + clicks[4], 0);

    // Drag up by 150 from row 0: the list follows, row 0 does not click.
    Pointer(Kind::Down, {300, 450});
    for (int y = 480; y <= 600; y += 30) Pointer(Kind::Move, {300, static_cast<float>(y)});
    Pointer(Kind::Up, {300, 600});
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 150);
    EXPECT_EQ(clicks[0], 0);
    Tap({300, 210});  // now over row 4, the last
    EXPECT_EQ(clicks[4], 1);

    // Far past either end the list stops there.
    Pointer(Kind::Down, {300, 300});
    Pointer(Kind::Move, {300, 700});
    Pointer(Kind::Up, {300, 700});
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 200);
    Pointer(Kind::Down, {300, 400});
    Pointer(Kind::Move, {300, 0});
    Pointer(Kind::Up, {300, 0});
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0);
}
