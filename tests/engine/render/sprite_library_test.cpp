#include "engine/render/sprite_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/save/save_fixture.h"

using namespace engine;
using testing_support::PixelAt;
using testing_support::RenderTest;
using testing_support::Rgb;

namespace {

// A 100 x 100 sprite: a square with a hole drawn as a ring, and a triangle out to the right.
const char* kBadge = R"({"version": 1, "size": [100, 100], "shapes": [
    {"ring": [0, 0], "radius": 50, "inner": 30},
    {"polygon": [[60, -20], [100, 0], [60, 20]]}]})";

VectorSprite Parse(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    return VectorSprite::FromJson("test", JsonField("badge.json", doc));
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(SpriteLibrary, NamesAreRelativePathsAndEveryFaultIsNamed) {
    testing_support::TempFolder folder;
    Write(folder.path() / "cube" / "badge.json", kBadge);
    Write(folder.path() / "notes.txt", "not a sprite");
    const SpriteLibrary library = SpriteLibrary::LoadFolder(folder.path());
    EXPECT_EQ(library.size(), 1u);
    const SpriteRef badge = library.Find("cube/badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->worldSize(), Vec2(1, 1));
    EXPECT_EQ(library.Find("badge"), nullptr);
    EXPECT_EQ(SpriteLibrary::LoadFolder(folder.path() / "missing").size(), 0u);

    // Outlines cost the square of their points to fill: a sprite is refused long before one
    // takes seconds.
    std::string points, shapes;
    for (int i = 0; i < 100000; ++i) points += i ? ",[1, 1]" : "[1, 1]";
    for (int i = 0; i < 65; ++i) {
        if (i) shapes += ",";
        shapes += R"({"circle": [0, 0], "radius": 1})";
    }
    std::vector<std::pair<std::string, std::string>> faults = {
        {R"({"version": 1, "size": [10, 10], "shapes": [{"polygon": [)" + points + "]}]}",
         "shapes[0].polygon: expected from 3 to 256 points, found 100000"},
        {R"({"version": 1, "size": [10, 10], "shapes": [)" + shapes + "]}",
         "shapes: expected at most 64 shapes, found 65"},
        {R"({"version": 1, "size": [0, 10], "shapes": [{"circle": [0, 0], "radius": 1}]})",
         "size: expected a width and height from 1 to 4096 pixels"},
        {R"({"version": 1, "size": [10, 10], "shapes": []})",
         "shapes: expected at least one shape"},
        {R"({"version": 1, "size": [10, 10], "shapes": [{"square": 1}]})",
         "shapes[0]: expected a \"polygon\", \"circle\" or \"ring\""},
        {R"({"version": 1, "size": [10, 10], "shapes": [{"polygon": [[0, 0], [1e19, 0], [0, 1]]}]})",
         "shapes[0].polygon[1]: expected a point within the sprite's size"},
        {R"({"version": 1, "size": [10, 10], "shapes": [{"polygon": [[0, 0], [1, 0]]}]})",
         "shapes[0].polygon: expected from 3 to 256 points, found 2"},
        {R"({"version": 1, "size": [10, 10], "shapes": [{"ring": [0, 0], "radius": 2, "inner": 3}]})",
         "shapes[0].inner: expected an inner radius below the outer one"},
        {R"({"version": 1, "size": [10, 10], "shapes": [{"circle": [0, 0], "radius": -1}]})",
         "shapes[0].radius: expected a radius above 0"},
    };
    for (const auto& [text, message] : faults) {
        try {
            Parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, 12 + message.size()),
                      "badge.json: " + message);
        }
    }
    // A broken file stops the load, naming the file.
    Write(folder.path() / "coin" / "broken.json", "{ nope");
    try {
        SpriteLibrary::LoadFolder(folder.path());
        ADD_FAILURE() << "a broken file was accepted";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.json: not valid JSON"), std::string::npos);
    }
}

TEST_F(RenderTest, SpritesDrawInTheWorldAndOnACanvas) {
    MakeCamera(Color(0, 0, 0));
    const SpriteRef badge = std::make_shared<const VectorSprite>(Parse(kBadge));
    // In the world at its own size (1 x 1 unit), scaled up 4 times: ring to 2 units, hole inside
    // 1.2 units, the triangle's tip 4 units out.
    GameObject& o = GameObject::Create("Badge");
    o.transform().setLocalScale({4, 4, 1});
    auto& sprite = o.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(9, 9), Color(1, 0, 0));
    sprite.setSprite(badge);
    EXPECT_EQ(sprite.size(), Vec2(1, 1));

    // On a canvas of one unit per pixel, at its native size of 100 x 100, squeezed to half width.
    Canvas& canvas = Canvas::Create("Canvas", {160, 90}, 0.5f);
    RectTransform& rt = RectTransform::Create(canvas.gameObject(), "Picture");
    rt.setAnchors({0, 0}, {0, 0});
    rt.setAnchoredPosition({120, 45});
    Image& image = rt.gameObject().AddComponent<Image>(Color(0, 0, 1));
    image.setSprite(badge);
    image.SetNativeSize();
    EXPECT_EQ(rt.sizeDelta(), Vec2(100, 100));
    rt.setSizeDelta({50, 100});

    SDL_Surface* s = renderer().RenderOffscreen();
    EXPECT_EQ(WorldPixel(s, -1.6f, 0), (Rgb{255, 0, 0}));   // on the ring
    EXPECT_EQ(WorldPixel(s, -0.5f, 0.5f), (Rgb{0, 0, 0}));  // in the hole
    EXPECT_EQ(WorldPixel(s, 3, 0), (Rgb{255, 0, 0}));       // the triangle beyond the size
    auto at = [&](int x, int y) { return PixelAt(s, x, s->h - 1 - y); };
    EXPECT_EQ(at(120 - 20, 45), (Rgb{0, 0, 255}));  // ring, 20 px left of centre at half width
    EXPECT_EQ(at(120, 45), (Rgb{0, 0, 0}));         // hole
    EXPECT_EQ(at(120 - 30, 45), (Rgb{0, 0, 0}));    // beyond the squeezed ring
}
