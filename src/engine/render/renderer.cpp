#include "engine/render/renderer.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/motion_interpolation.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/font_library.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_context.h"
#include "engine/render/screen.h"
#include "engine/render/screen_layer.h"

namespace engine {

Renderer::Renderer() : _fonts(std::make_unique<FontLibrary>()) {
    if (!Engine::Get().options().headless) OpenWindow();
}

Renderer::~Renderer() {
    _offscreenContext.reset();
    if (_offscreenRenderer) SDL_DestroyRenderer(_offscreenRenderer);
    if (_offscreen) SDL_FreeSurface(_offscreen);
    _windowContext.reset();
    if (_windowRenderer) SDL_DestroyRenderer(_windowRenderer);
    if (_window) {
        SDL_DestroyWindow(_window);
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
    _window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.width, o.height, SDL_WINDOW_RESIZABLE);
    if (!_window) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("no display available (" + why + "; try --headless)");
    }
    SDL_SetWindowMinimumSize(_window, 320, 180);
    // Presents synced to the display pace the frames; without vsync the frame loop's timer does.
    _windowRenderer =
        SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_windowRenderer)
        _windowRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_windowRenderer) _windowRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_windowRenderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("no display available (no renderer: " + why + "; try --headless)");
    }
    _windowContext = std::make_unique<RenderContext>(_windowRenderer, *_fonts);
    SDL_RendererInfo info{};
    const bool vsync = SDL_GetRendererInfo(_windowRenderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    const int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode) == 0 &&
                           mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    _pacing.emplace(vsync, 1.0 / hz);
    Log::Info("window: {} renderer, {}", info.name ? info.name : "unknown",
              vsync ? fmt::format("vsync at {} Hz", hz) : "no vsync (frames paced by the timer)");
}

bool Renderer::PacesFrames() const {
    return _pacing && _pacing->holds();
}

void Renderer::UpdateAnimations() {
    ParticleSystem::AdvanceAll();
}

void Renderer::DrawFrame(RenderContext& target, const SDL_Rect* area) {
    MotionInterpolation::BeginDraw();
    Camera* camera = Camera::main();
    target.Begin(camera ? camera->backgroundColor() : Color(0, 0, 0, 1), area);
    if (camera) {
        const Mat4 worldToPixels = camera->WorldToPixelMatrix(target.width(), target.height());
        for (Drawable* d : Drawable::liveInDrawOrder()) d->Draw(target, worldToPixels);
    }
    for (ScreenLayer* layer : ScreenLayer::liveInDrawOrder()) layer->DrawScreen(target);
    MotionInterpolation::EndDraw();
    target.Flush();
    target.labels().EndFrame();
}

void Renderer::Render() {
    if (_windowContext) {
        const GameArea a = Screen::area();
        const SDL_Rect area{a.x, a.y, a.width, a.height};
        DrawFrame(*_windowContext, &area);
        SDL_RenderPresent(_windowRenderer);
        if (_pacing && _pacing->holds()) {
            _pacing->Presented(
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                    .count());
            if (!_pacing->holds())
                Log::Info(
                    "window: presents do not wait for the display; frames paced by the "
                    "timer");
        }
    }
    if (_screenshotPath) WriteScreenshot();
}

SDL_Surface* Renderer::RenderOffscreen() {
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    if (!_offscreen || _offscreen->w != w || _offscreen->h != h) {
        _offscreenContext.reset();
        if (_offscreenRenderer) SDL_DestroyRenderer(_offscreenRenderer);
        if (_offscreen) SDL_FreeSurface(_offscreen);
        _offscreenRenderer = nullptr;
        _offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!_offscreen) return nullptr;
        _offscreenRenderer = SDL_CreateSoftwareRenderer(_offscreen);
        if (!_offscreenRenderer) {
            SDL_FreeSurface(_offscreen);
            _offscreen = nullptr;
            return nullptr;
        }
        _offscreenContext =
            std::make_unique<RenderContext>(_offscreenRenderer, *_fonts, _offscreen);
    }
    DrawFrame(*_offscreenContext);
    SDL_RenderPresent(_offscreenRenderer);
    return _offscreen;
}

void Renderer::RequestScreenshot(std::string path) {
    _screenshotPath = std::move(path);
    _screenshotResult.reset();
}

std::optional<ScreenshotResult> Renderer::TakeScreenshotResult() {
    return std::exchange(_screenshotResult, std::nullopt);
}

void Renderer::WriteScreenshot() {
    ScreenshotResult result;
    result.path = std::move(*_screenshotPath);
    _screenshotPath.reset();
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
        result.ok = whole && IMG_SavePNG(whole, result.path.c_str()) == 0;
        if (!result.ok) result.error = whole ? IMG_GetError() : SDL_GetError();
        if (whole && whole != s) SDL_FreeSurface(whole);
    } else {
        result.error = std::string("no offscreen surface: ") + SDL_GetError();
    }
    _screenshotResult = std::move(result);
}

}  // namespace engine
