#include "engine/render/renderer.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/motion_interpolation.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/font_library.h"
#include "engine/render/image_codec.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_context.h"
#include "engine/render/screen.h"
#include "engine/render/screen_layer.h"

namespace engine {

Renderer::Renderer() : fonts_(std::make_unique<FontLibrary>()) {
#ifdef __EMSCRIPTEN__
    // The page's canvas is always there: a scripted run is shown as it plays.
    OpenWindow();
#else
    if (!Engine::Get().options().headless) OpenWindow();
#endif
}

// Each context goes before the renderer it draws with, and each renderer before its surface or
// window. A non-null window_ also means that this object holds a video subsystem reference, so the
// quit below matches the init in OpenWindow. The fonts, declared first, are destroyed after both
// contexts.
Renderer::~Renderer() {
    offscreenContext_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    windowContext_.reset();
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Renderer::OpenWindow() {
    // A window needs its events pumped every frame: the input system does that.
    Engine::Get().Use<InputSystem>();
    const EngineOptions& o = Engine::Get().options();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
#ifdef __linux__
    // Without a display server SDL would probe each driver (and the probes print noise); a driver
    // named in SDL_VIDEODRIVER (a console driver, say) is still tried.
    if (!requested && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        throw DisplayUnavailable(
            "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set; try --headless)");
#endif
#ifdef __EMSCRIPTEN__
    // The frame loop gives the page its turn once a frame (BrowserPage); SDL's own turns inside
    // each present and event poll would add a wait for the page's timers to every frame.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw DisplayUnavailable("no display available (" + std::string(SDL_GetError()) +
                                 "; try --headless)");
    // With no windowing system SDL falls back to its offscreen driver: that is no display, unless
    // that driver was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable(
            "no display available (no windowing system found; try --headless)");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Drawn in the screen's own pixels where they are finer than its points (sharp there).
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.width, o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("no display available (" + why + "; try --headless)");
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // Presents synced to the display pace the frames; without vsync the frame loop's timer does.
    windowRenderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!windowRenderer_)
        windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("no display available (no renderer: " + why + "; try --headless)");
    }
    windowContext_ = std::make_unique<RenderContext>(windowRenderer_, *fonts_);
    SDL_RendererInfo info{};
    const bool vsync = SDL_GetRendererInfo(windowRenderer_, &info) == 0 &&
                       (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    const int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
                           mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    pacing_.emplace(vsync, 1.0 / hz);
    Log::Info("window: {} renderer, {}", info.name ? info.name : "unknown",
              vsync ? fmt::format("vsync at {} Hz", hz) : "no vsync (frames paced by the timer)");
}

// False in headless runs, where pacing_ is never filled.
bool Renderer::PacesFrames() const {
    return pacing_ && pacing_->holds();
}

void Renderer::UpdateAnimations() {
    ParticleSystem::AdvanceAll();
}

// Both lists are walked between BeginDraw and EndDraw, and Flush follows once the last layer has
// drawn. Without a main camera the world is skipped, but the screen layers still appear over
// black.
void Renderer::DrawFrame(RenderContext& target, const SDL_Rect* area) {
    MotionInterpolation::BeginDraw();
    Camera* camera = Camera::main();
    target.Begin(camera ? camera->backgroundColor() : Color(0, 0, 0, 1), area);
    if (camera) {
        // The size is read after Begin has received the area, and the matrix is computed once for
        // all drawables.
        const Mat4 worldToPixels = camera->WorldToPixelMatrix(target.width(), target.height());
        for (Drawable* d : Drawable::liveInDrawOrder()) d->Draw(target, worldToPixels);
    }
    // This walks the live list itself, not a copy, so DrawScreen must not switch a layer on or
    // off.
    for (ScreenLayer* layer : ScreenLayer::liveInDrawOrder()) layer->DrawScreen(target);
    MotionInterpolation::EndDraw();
    target.Flush();
    target.labels().EndFrame();
}

void Renderer::Render() {
    if (windowContext_) {
        const GameArea a = Screen::area();
        const SDL_Rect area{a.x, a.y, a.width, a.height};
        DrawFrame(*windowContext_, &area);
        SDL_RenderPresent(windowRenderer_);
        // The time is taken right after the present, from a steady clock that wall clock changes
        // cannot disturb. holds() is tested again afterwards to log the moment it turns false;
        // from then on the outer test skips this block, so the message does not repeat every
        // frame.
        if (pacing_ && pacing_->holds()) {
            pacing_->Presented(
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                    .count());
            if (!pacing_->holds())
                Log::Info(
                    "window: presents do not wait for the display; frames paced by the "
                    "timer");
        }
    }
    // Outside the window branch, so that headless runs write screenshots too.
    if (screenshotPath_) WriteScreenshot();
}

// Surface, renderer and context are kept between calls and rebuilt together when the game area
// changes size. Returns nullptr if SDL cannot create the surface or its renderer. A zero width or
// height is raised to 1.
SDL_Surface* Renderer::RenderOffscreen() {
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    if (!offscreen_ || offscreen_->w != w || offscreen_->h != h) {
        offscreenContext_.reset();
        if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
        if (offscreen_) SDL_FreeSurface(offscreen_);
        // Cleared so that a failed surface creation below does not leave a pointer to a destroyed
        // renderer.
        offscreenRenderer_ = nullptr;
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!offscreen_) return nullptr;
        offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
        if (!offscreenRenderer_) {
            SDL_FreeSurface(offscreen_);
            // With offscreen_ null the next call starts over, and the destructor does not free the
            // surface twice.
            offscreen_ = nullptr;
            return nullptr;
        }
        offscreenContext_ =
            std::make_unique<RenderContext>(offscreenRenderer_, *fonts_, offscreen_);
    }
    // No area is passed: the surface already has the size of the game area, without bars.
    DrawFrame(*offscreenContext_);
    SDL_RenderPresent(offscreenRenderer_);
    return offscreen_;
}

// A second request before the next render replaces the first path. The old result is dropped so
// that it cannot be mistaken for the outcome of this request.
void Renderer::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotResult_.reset();
}

// Leaves nothing behind: a second call gives nullopt until another screenshot has been written.
std::optional<ScreenshotResult> Renderer::TakeScreenshotResult() {
    return std::exchange(screenshotResult_, std::nullopt);
}

void Renderer::WriteScreenshot() {
    ScreenshotResult result;
    result.path = std::move(*screenshotPath_);
    screenshotPath_.reset();
    if (SDL_Surface* s = RenderOffscreen()) {
        // The picture is of the whole screen: a game area narrower than it sits between bars.
        const GameArea a = Screen::area();
        SDL_Surface* whole = s;
        if (a.width != Screen::windowWidth() || a.height != Screen::windowHeight()) {
            whole = SDL_CreateRGBSurfaceWithFormat(0, Screen::windowWidth(), Screen::windowHeight(),
                                                   32, SDL_PIXELFORMAT_ARGB8888);
            if (whole) {
                SDL_FillRect(whole, nullptr, SDL_MapRGB(whole->format, 0, 0, 0));
                SDL_Rect at{a.x, a.y, a.width, a.height};
                SDL_BlitSurface(s, nullptr, whole, &at);
            }
        }
        result.ok = whole && SavePicture(whole, result.path.c_str());
        if (!result.ok) result.error = SDL_GetError();
        if (whole && whole != s) SDL_FreeSurface(whole);
    } else {
        result.error = std::string("no offscreen surface: ") + SDL_GetError();
    }
    screenshotResult_ = std::move(result);
}

}  // namespace engine
