#pragma once
// Draws the frame. In a windowed run it owns the window and draws every frame; in a headless run
// it draws only when a screenshot is asked for, into an offscreen surface with the software
// renderer. A frame is: the main camera's background colour, every live drawable (sprites, world
// texts, particles) by sorting order, then the screen layers (UI canvases) on top. It also
// advances the particle systems in the animation phase.
#include <SDL.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/module.h"
#include "engine/render/vsync_pacing.h"

namespace engine {

class FontLibrary;
class RenderContext;

// Thrown by a windowed Renderer when no window can be opened.
class DisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScreenshotResult {
    std::string path;
    bool ok = false;
    std::string error;  // why the file was not written
};

class Renderer : public Module {
public:
    // Windowed engines (EngineOptions::headless false) open the window here, or throw
    // DisplayUnavailable.
    Renderer();
    ~Renderer() override;

    void UpdateAnimations() override;
    void Render() override;
    // Whether the window's presents wait for the display (vsync granted and kept).
    bool PacesFrames() const override;

    // Renders this frame (or the next, when asked outside the render phase) offscreen and writes
    // it to `path` as a PNG. The outcome is collected with TakeScreenshotResult.
    void RequestScreenshot(std::string path);
    bool screenshotPending() const { return screenshotPath_.has_value(); }
    std::optional<ScreenshotResult> TakeScreenshotResult();

    // Draws the scene as it is now into the offscreen surface (the game area's size) and returns
    // it. The renderer owns the surface; it stays valid until the next call or the renderer's end.
    SDL_Surface* RenderOffscreen();

    // The window, or nullptr in headless runs.
    SDL_Window* window() const { return window_; }
    FontLibrary& fonts() { return *fonts_; }

private:
    void OpenWindow();
    // Draws the frame into `target`, into `area` of it when given (the window's game area).
    void DrawFrame(RenderContext& target, const SDL_Rect* area = nullptr);
    void WriteScreenshot();

    std::unique_ptr<FontLibrary> fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    std::unique_ptr<RenderContext> windowContext_;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
    std::unique_ptr<RenderContext> offscreenContext_;
    std::optional<std::string> screenshotPath_;
    std::optional<ScreenshotResult> screenshotResult_;
    std::optional<VsyncPacing> pacing_;  // with a window
};

}  // namespace engine
