// Every screen as a player sees it at 1280 x 720, checked for two things no one should have to
// squint or aim for: each text stands out from what lies behind it (a contrast of 4.5:1 at
// least, measured on the drawn picture, glyph by glyph), and each control a finger can reach is
// at least 116 units of the 1080-high canvas across both ways (7 mm on a 6.1-inch phone held
// sideways).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/editor/editor_session.h"
#include "game/editor/level_editor.h"
#include "game/scenes/level_ui.h"
#include "game/scenes/menu_fixture.h"
#include "game/scenes/scenes.h"

namespace {

constexpr double kMinContrast = 4.5;
constexpr float kMinTarget = 116;  // canvas units of the 1080-high canvas

double Luminance(double r, double g, double b) {
    auto lin = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double l1, double l2) {
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

struct Picture {
    SDL_Surface* surface = nullptr;
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    // Red, green and blue (0..1) of pixel (x, y), top-left origin.
    void At(int x, int y, double rgb[3]) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        Uint8 r, g, b;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(p), surface->format, &r, &g, &b);
        rgb[0] = r / 255.0;
        rgb[1] = g / 255.0;
        rgb[2] = b / 255.0;
    }
};

class ReadableUITest : public testing_support::MenuTest {
protected:
    void Shoot(Picture& into) {
        const auto file = dataDir() / "shot.png";
        engine().Use<engine::Renderer>().RequestScreenshot(file.string());
        engine().RunFrames(1);
        SDL_Surface* s = IMG_Load(file.string().c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        into.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
    }

    // Every text drawn now, against the picture drawn without any text: over the pixels its
    // glyphs cover, the tenth lowest contrast of its colour against what lies behind.
    // Bars are checked at their fullest, where a label over the gold fill is hardest to read.
    void ExpectReadable(const std::string& screen) {
        engine::Tweens::Get().KillAll();
        for (engine::Image* fill : engine().world().FindObjectsOfType<engine::Image>())
            if (fill->fillMethod() == engine::Image::FillMethod::Horizontal) fill->setFillAmount(1);
        for (engine::Text* t : engine().world().FindObjectsOfType<engine::Text>())
            if (t->text().ends_with("%")) t->setText("100%");
        engine().RunFrames(1);
        std::vector<engine::Text*> texts;
        for (engine::Text* t : engine().world().FindObjectsOfType<engine::Text>())
            if (t->isActiveAndEnabled() && !t->text().empty() && t->color().a > 0.5f)
                texts.push_back(t);
        Picture with, without;
        Shoot(with);
        for (engine::Text* t : texts) t->setEnabled(false);
        Shoot(without);
        for (engine::Text* t : texts) t->setEnabled(true);
        ASSERT_TRUE(with.surface && without.surface);
        const int w = with.surface->w, h = with.surface->h;
        for (engine::Text* t : texts) {
            engine::Vec2 min, max;
            const auto corners = engine::RectTransform::FrameOf(t->gameObject()).ScreenCorners();
            min = glm::min(corners[0], corners[2]);
            max = glm::max(corners[0], corners[2]);
            const engine::Color c = t->color();
            std::vector<double> contrasts;
            for (int y = std::max(0, static_cast<int>(h - max.y));
                 y < std::min(h, static_cast<int>(h - min.y)); ++y)
                for (int x = std::max(0, static_cast<int>(min.x));
                     x < std::min(w, static_cast<int>(max.x)); ++x) {
                    double a[3], b[3];
                    with.At(x, y, a);
                    without.At(x, y, b);
                    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 0.3)
                        continue;  // not a glyph
                    const double text =
                        Luminance(c.r * c.a + b[0] * (1 - c.a), c.g * c.a + b[1] * (1 - c.a),
                                  c.b * c.a + b[2] * (1 - c.a));
                    contrasts.push_back(Contrast(text, Luminance(b[0], b[1], b[2])));
                }
            if (contrasts.size() < 20) continue;  // not drawn here (hidden, masked or tiny)
            std::sort(contrasts.begin(), contrasts.end());
            const double low = contrasts[contrasts.size() / 10];
            EXPECT_GE(low, kMinContrast)
                << screen << ": \"" << t->text() << "\" (" << t->gameObject().name() << ")";
        }
    }

    // Every control a finger can reach now is large enough to hit.
    void ExpectLargeTargets(const std::string& screen) {
        const float unitsPerPixel = 1080.0f / static_cast<float>(engine::Screen::height());
        for (engine::Selectable* s : engine::KeyboardFocus::Reachable()) {
            engine::Vec2 min, max;
            engine::KeyboardFocus::ScreenRect(*s, min, max);
            const engine::Vec2 size = (max - min) * unitsPerPixel;
            EXPECT_GE(std::min(size.x, size.y), kMinTarget - 0.5f)
                << screen << ": " << s->gameObject().name() << " is " << size.x << " x " << size.y;
        }
    }
    void ExpectFit(const std::string& screen) {
        ExpectReadable(screen);
        ExpectLargeTargets(screen);
    }
};

TEST_F(ReadableUITest, EveryMenuScreen) {
    ExpectFit("games");
    for (const char* tab : {"Challenges Tab", "Character Tab", "Statistics Tab", "Settings Tab"}) {
        Tap(tab);
        Seconds(0.5);
        ExpectFit(tab);
    }
    Tap("How To Play Button");
    Seconds(0.5);
    ExpectFit("how to play");
    Tap("Tutorial Back Button");
    Seconds(0.5);
    Tap("Welcome Button");
    Seconds(0.5);
    ExpectFit("welcome");
    Key(engine::Key::Escape);
    Seconds(0.5);
    Tap("Games Tab");
    Seconds(0.5);
    Tap("Level Stats Button");
    Seconds(0.5);
    ExpectFit("level statistics");
}

// The level editor, with a few things placed and a message shown.
TEST_F(ReadableUITest, TheEditorScreen) {
    game::EditorSession::Begin(game::LevelDocument::Empty("Readable"));
    Key(engine::Key::E);
    Seconds(0.5);
    game::LevelEditor edit(game::EditorSession::Current());
    edit.Place(0, {4, -4.5f});
    game::EditorSession::Current().message = "Saved as \"Readable\"";
    Seconds(0.2);
    ExpectFit("editor");
}

// The level's own screens.
TEST_F(ReadableUITest, EveryLevelScreen) {
    std::ostringstream err;
    ASSERT_TRUE(game::EnterLevel(0, err)) << err.str();
    Seconds(2);
    ExpectFit("in play");
    for (const char* name : {"Pause Canvas", "Game Over Canvas", "Game Won Canvas"}) {
        engine::GameObject& canvas = Find(name);
        canvas.SetActive(true);
        Seconds(0.5);
        ExpectFit(name);
        canvas.SetActive(false);
    }
}

}  // namespace
