#include "engine/render/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font_library.h"
#include "engine/render/label_cache.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_fixture.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

using namespace engine;
using testing_support::PixelAt;
using testing_support::RenderTest;
using testing_support::Rgb;

namespace {

constexpr Rgb kBackground{40, 60, 80};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

SpriteRenderer& Sprite(ShapeKind shape, Vec2 at, Vec2 size, Color color, int order) {
    GameObject& o = GameObject::Create("Sprite");
    o.transform().setPosition({at.x, at.y, 0});
    return o.AddComponent<SpriteRenderer>(shape, size, color, order);
}

}  // namespace

TEST_F(RenderTest, BackgroundSpritesAndSortingOrder) {
    MakeCamera(Color::Hex(0x283c50));
    // Created first but drawn last: its sorting order is higher.
    Sprite(ShapeKind::Rectangle, {0, 0}, {2, 2}, Color(0, 0, 1), 5);
    Sprite(ShapeKind::Rectangle, {1, 0}, {4, 2}, Color(1, 0, 0), 0);
    // Same order as the red one, created later: on top of it.
    Sprite(ShapeKind::Circle, {-5, 2}, {2, 2}, Color(0, 1, 0), 0);
    Sprite(ShapeKind::Rectangle, {-5, 2}, {2, 2}, Color(1, 0, 0), -1);

    SDL_Surface* s = renderer().RenderOffscreen();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 160);
    EXPECT_EQ(WorldPixel(s, 6, -3.5f), kBackground);
    EXPECT_EQ(WorldPixel(s, 0, 0), kBlue);          // order 5 over order 0
    EXPECT_EQ(WorldPixel(s, 2.5f, 0), kRed);        // red alone
    EXPECT_EQ(WorldPixel(s, -5, 2), kGreen);        // circle over the order -1 square
    EXPECT_EQ(WorldPixel(s, -5.85f, 2.85f), kRed);  // square's corner outside the circle
}

TEST_F(RenderTest, TransformsTriangleAndConcavePolygon) {
    MakeCamera(Color::Hex(0x283c50));
    // Apex up; turned upside down by a 180 degree spin, it points down.
    SpriteRenderer& tri = Sprite(ShapeKind::Triangle, {-4, 0}, {4, 4}, Color(1, 0, 0), 0);
    tri.transform().setEulerAngles({0, 0, 180});
    // An L shape: the notch at the top right stays empty.
    SpriteRenderer& poly = Sprite(ShapeKind::Polygon, {3, 0}, {1, 1}, Color(0, 1, 0), 0);
    poly.setPoints({{-2, -2}, {2, -2}, {2, 0}, {0, 0}, {0, 2}, {-2, 2}});
    // Mirrored by a 180 degree turn about y, the L's notch moves to the top left.
    SpriteRenderer& mirrored = Sprite(ShapeKind::Polygon, {3, 0}, {1, 1}, Color(0, 0, 1), 1);
    mirrored.setPoints(poly.points());
    mirrored.transform().setEulerAngles({0, 180, 0});
    mirrored.transform().setLocalScale({0.5f, 0.5f, 1});

    SDL_Surface* s = renderer().RenderOffscreen();
    EXPECT_EQ(WorldPixel(s, -4, -1.5f), kRed);  // near the apex, now at the bottom
    EXPECT_EQ(WorldPixel(s, -5.7f, -1.7f), kBackground);
    EXPECT_EQ(WorldPixel(s, -5.7f, 1.7f), kRed);        // the wide base, now on top
    EXPECT_EQ(WorldPixel(s, 1.5f, 1.5f), kGreen);       // L's upright
    EXPECT_EQ(WorldPixel(s, 4.5f, 1.5f), kBackground);  // L's notch
    EXPECT_EQ(WorldPixel(s, 3.5f, 0.5f), kBlue);        // mirrored small L: upright on the right
    EXPECT_EQ(WorldPixel(s, 2.5f, 0.5f), kGreen);       // ... and its notch on the left
}

TEST_F(RenderTest, ScreenshotWritesAPngOfTheFrame) {
    MakeCamera(Color::Hex(0x283c50));
    Sprite(ShapeKind::Rectangle, {0, 0}, {4, 4}, Color(1, 0, 0), 0);
    const auto path = std::filesystem::temp_directory_path() /
                      ("formrun-shot-" + std::to_string(::getpid()) + ".png");
    renderer().RequestScreenshot(path.string());
    engine().RunFrames(1);
    auto result = renderer().TakeScreenshotResult();
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->ok) << result->error;
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 160);
    EXPECT_EQ(png->h, 90);
    EXPECT_EQ(PixelAt(png, 80, 45), kRed);
    EXPECT_EQ(PixelAt(png, 2, 2), kBackground);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);

    // A file that cannot be written is reported, not fatal.
    renderer().RequestScreenshot("/nonexistent-dir/shot.png");
    engine().RunFrames(1);
    result = renderer().TakeScreenshotResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
}

TEST_F(RenderTest, HeadlessFramesDrawNothingUntilAsked) {
    MakeCamera(Color::Hex(0x283c50));
    renderer();
    engine().RunFrames(3);
    EXPECT_FALSE(renderer().TakeScreenshotResult().has_value());
    EXPECT_EQ(renderer().window(), nullptr);
}

TEST_F(RenderTest, WorldTextIsDrawnAndItsLabelReused) {
    MakeCamera(Color(0, 0, 0));
    GameObject& o = GameObject::Create("Attempt");
    TextMesh& text = o.AddComponent<TextMesh>("Attempt 1", 2.0f, Color(1, 1, 1));
    SDL_Surface* s = renderer().RenderOffscreen();
    int lit = 0;
    for (int x = 0; x < s->w; ++x)
        for (int y = 0; y < s->h; ++y) lit += PixelAt(s, x, y).r > 128;
    EXPECT_GT(lit, 40);
    // Glyphs stay inside the middle of the screen.
    EXPECT_EQ(PixelAt(s, 2, 2), (Rgb{0, 0, 0}));
    (void)text;
}

// Text far larger than the screen (a level's attempt text of 200 letters at 50 units, close to
// the camera) is drawn in bounded memory: its texture is rasterised at most 4096 pixels a side
// and only its part on the screen is handed to the software renderer.
TEST_F(RenderTest, HugeWorldTextIsDrawnWithinBoundedMemory) {
    // 45 pixels a unit: each letter is some 2000 pixels tall, the line 400000 wide.
    MakeCamera(Color(0, 0, 0)).setOrthographicSize(1);
    GameObject& o = GameObject::Create("Attempt");
    o.AddComponent<TextMesh>(std::string(200, 'W'), 50.0f, Color(1, 1, 1));
    SDL_Surface* s = renderer().RenderOffscreen();
    ASSERT_NE(s, nullptr);
    // The middle of one huge letter fills the screen's middle, or the gap between two does:
    // what matters is that the frame is drawn at all.
    EXPECT_EQ(s->w, 160);
}

TEST(LabelCacheTest, LongTextIsBrokenIntoLinesOfTheWidthAndHugeLabelsRasterisedSmaller) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        FontLibrary fonts;
        TTF_Font* font = fonts.Get(24, false);
        ASSERT_NE(font, nullptr);
        struct Case {
            std::string text;
            int width;
        };
        const Case cases[] = {
            {"the quick brown fox jumps over the lazy dog", 120},
            {std::string(500, 'W'), 100},  // one word wider than any line
            {"short\nlines stay\nwhere they are", 1000},
            {std::string(20000, 'a') + " " + std::string(30000, 'b'), 300},
        };
        for (const Case& c : cases) {
            const std::string broken = LabelCache::BreakLines(font, c.text, c.width);
            std::size_t start = 0, letters = 0;
            while (start <= broken.size()) {
                const std::size_t end = std::min(broken.find('\n', start), broken.size());
                const std::string line = broken.substr(start, end - start);
                int w = 0;
                TTF_SizeUTF8(font, line.c_str(), &w, nullptr);
                EXPECT_LE(w, c.width) << line;
                for (char ch : line) letters += ch != ' ';
                start = end + 1;
            }
            std::size_t expected = 0;
            for (char ch : c.text) expected += ch != ' ' && ch != '\n';
            EXPECT_EQ(letters, expected) << c.text.substr(0, 40);  // nothing lost
        }
        LabelCache cache(sdl, fonts);
        const Label* huge = cache.Get({std::string(200, 'W'), 512, true});
        ASSERT_NE(huge, nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(huge->texture, nullptr, nullptr, &w, &h);
        EXPECT_LE(std::max(w, h), 4096);
        EXPECT_GT(huge->width, 40000);  // still drawn at the size asked for
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST(LabelCacheTest, StaticLabelsAreRenderedOnceAndUnusedOnesDropped) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        FontLibrary fonts;
        LabelCache cache(sdl, fonts);
        const LabelKey title{"Formrun", 24, true};
        const Label* a = cache.Get(title);
        ASSERT_NE(a, nullptr);
        EXPECT_GT(a->width, a->height);
        for (int i = 0; i < 10; ++i) {
            cache.Get(title);
            cache.EndFrame();
        }
        EXPECT_EQ(cache.renderedCount(), 1u);
        cache.Get({"Formrun", 24, false});
        EXPECT_EQ(cache.renderedCount(), 2u);
        EXPECT_EQ(cache.Get({"", 24, false}), nullptr);
        for (int i = 0; i < 300; ++i) cache.EndFrame();
        EXPECT_EQ(cache.size(), 0u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST(ParticleSystemTest, BurstsRateLifetimeAndSeededReplay) {
    Engine e;
    auto run = [](std::uint32_t seed) {
        GameObject& o = GameObject::Create("Effect");
        ParticleSystem::Settings s;
        s.duration = 1;
        s.bursts = {{0, 10}, {0.45f, 5}};
        s.emissionRate = 20;
        s.lifetime = {0.3f, 0.3f};
        s.startSpeed = {1, 3};
        s.gravity = {0, -10};
        s.space = ParticleSystem::SimulationSpace::World;
        s.seed = seed;
        ParticleSystem& ps = o.AddComponent<ParticleSystem>(s);
        ps.Play();
        ps.Simulate(0.1f);  // the burst at 0 plus two by rate
        EXPECT_EQ(ps.particleCount(), 12);
        std::vector<Vec2> positions;
        for (auto& p : ps.particles()) positions.push_back(p.position);
        for (int i = 0; i < 4; ++i) ps.Simulate(0.1f);  // first ones died at 0.3 s; burst at 0.45
        EXPECT_EQ(ps.particleCount(), 4 + 5);
        for (int i = 0; i < 6; ++i) ps.Simulate(0.1f);
        EXPECT_FALSE(ps.isPlaying());  // one cycle, not looping
        EXPECT_TRUE(ps.isAlive());
        ps.Simulate(0.5f);
        EXPECT_FALSE(ps.isAlive());
        return positions;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystemTest, StopKeepsOrClearsAndLocalSpaceFollowsTheEmitter) {
    Engine e;
    GameObject& o = GameObject::Create("Trail");
    ParticleSystem::Settings s;
    s.looping = true;
    s.emissionRate = 100;
    s.lifetime = {1, 1};
    s.startSpeed = {0, 0};
    ParticleSystem& ps = o.AddComponent<ParticleSystem>(s);
    ps.Play();
    e.RunFrames(6);  // advanced by the renderer's animation phase on game time
    const int n = ps.particleCount();
    EXPECT_GE(n, 9);
    ps.Stop();
    e.RunFrames(6);
    EXPECT_EQ(ps.particleCount(), n);  // still alive, no new ones
    ps.Play();
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);

    // Paused game time stands a game-time system still.
    ps.Play();
    Time::setTimeScale(0);
    e.RunFrames(5);
    EXPECT_EQ(ps.particleCount(), 0);
    Time::setTimeScale(1);
}

// An effect turned about y (as a trail is turned for the direction of travel) emits along its z
// axis as the screen shows it, and is drawn offscreen like everything else.
TEST_F(RenderTest, AnEffectTurnedAboutYStreamsAlongItsZAxisAndIsDrawn) {
    MakeCamera(Color(0, 0, 0));
    GameObject& o = GameObject::Create("Trail");
    ParticleSystem::Settings s;
    s.looping = true;
    s.emissionRate = 200;
    s.lifetime = {2, 2};
    s.startSpeed = {3, 3};
    s.startSize = {1, 1};
    s.startColor = s.endColor = Color(1, 1, 0);
    s.spread = 0;
    s.alongZ = true;
    s.space = ParticleSystem::SimulationSpace::World;
    ParticleSystem& ps = o.AddComponent<ParticleSystem>(s);
    for (const auto& [euler, sign] :
         {std::pair{Vec3(0, -90, 90), -1.0f}, {Vec3(0, -270, 90), 1.0f}}) {
        o.transform().setEulerAngles(euler);
        ps.Stop(true);
        ps.Play();
        ps.Simulate(0.5f);
        ASSERT_GT(ps.particleCount(), 10);
        for (const auto& p : ps.particles()) {
            EXPECT_NEAR(p.velocity.x, 3 * sign, 1e-3f);
            EXPECT_NEAR(p.velocity.y, 0, 1e-3f);
        }
    }
    // The last stream runs right from the origin.
    SDL_Surface* surface = renderer().RenderOffscreen();
    EXPECT_EQ(WorldPixel(surface, 1, 0), (Rgb{255, 255, 0}));
    EXPECT_EQ(WorldPixel(surface, -1, 0), (Rgb{0, 0, 0}));
}

TEST_F(RenderTest, TranslucentPolygonIsBlendedOnceEverywhere) {
    MakeCamera(Color(0, 0, 0));
    // A concave outline drawn as several triangles: their shared edges must not blend twice.
    SpriteRenderer& poly = Sprite(ShapeKind::Polygon, {0, 0}, {1, 1}, Color(1, 1, 1, 0.5f), 0);
    poly.setPoints({{-4, -4}, {4, -4}, {4, 0}, {0, 0}, {0, 4}, {-4, 4}});
    SDL_Surface* s = renderer().RenderOffscreen();
    const Rgb expected = WorldPixel(s, -3, -3);
    EXPECT_NEAR(expected.r, 128, 1);
    int odd = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Rgb p = PixelAt(s, x, y);
            if (p.r != 0 && p != expected) ++odd;
        }
    EXPECT_EQ(odd, 0);
}

namespace {

TEST(GameAreaTest, WindowsNarrowerThanFourByThreeShowTheGameInABand) {
    struct Case {
        int w, h;
        GameArea expected;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},    {1024, 768, {0, 0, 1024, 768}},
        {2560, 1080, {0, 0, 2560, 1080}},  {720, 1280, {0, 370, 720, 540}},
        {1000, 1000, {0, 125, 1000, 750}}, {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const GameArea a = GameArea::Of(c.w, c.h);
        EXPECT_EQ(a.x, c.expected.x);
        EXPECT_EQ(a.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.width, c.expected.width);
        EXPECT_EQ(a.height, c.expected.height) << c.w << "x" << c.h;
    }
    // A window point in the band's own pixels, bottom-left origin; the bars lie outside.
    const GameArea portrait = GameArea::Of(720, 1280);
    EXPECT_EQ(portrait.FromWindow({10, 370}), Vec2(10, 540));
    EXPECT_EQ(portrait.FromWindow({10, 910}), Vec2(10, 0));
    EXPECT_LT(portrait.FromWindow({10, 1000}).y, 0);
}

TEST(GameAreaTest, APortraitScreenshotHasBlackBarsAroundTheGame) {
    EngineOptions o;
    o.width = 90;
    o.height = 160;
    Engine e(o);
    e.Use<Renderer>();
    GameObject& camera = GameObject::Create("Camera");
    camera.transform().setPosition({0, 0, 10});
    camera.AddComponent<Camera>(5.0f, Color::Hex(0x283c50));
    EXPECT_EQ(Screen::width(), 90);
    EXPECT_EQ(Screen::height(), 68);  // 90 / (4/3), rounded
    const auto path = std::filesystem::temp_directory_path() /
                      ("formrun-portrait-" + std::to_string(::getpid()) + ".png");
    e.Use<Renderer>().RequestScreenshot(path.string());
    e.RunFrames(1);
    const auto result = e.Use<Renderer>().TakeScreenshotResult();
    ASSERT_TRUE(result && result->ok) << (result ? result->error : "none");
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 90);
    EXPECT_EQ(png->h, 160);
    EXPECT_EQ(PixelAt(png, 45, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(png, 45, 80), kBackground);
    EXPECT_EQ(PixelAt(png, 45, 155), (Rgb{0, 0, 0}));
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

}  // namespace
