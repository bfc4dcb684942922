#pragma once
// A headless engine with a small offscreen screen and helpers to read rendered pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace testing_support {

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Pixel (x, y) of a surface, origin top-left as stored.
inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.width = 160;
        o.height = 90;
        engine_ = std::make_unique<engine::Engine>(o);
    }
    void TearDown() override { engine_.reset(); }
    engine::Engine& engine() { return *engine_; }
    engine::Renderer& renderer() { return engine_->Use<engine::Renderer>(); }

    // A main camera at the origin showing 10 units of height (17.8 units of width on 160 x 90).
    engine::Camera& MakeCamera(engine::Color background) {
        engine::GameObject& o = engine::GameObject::Create("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, 0, 10});
        return o.AddComponent<engine::Camera>(5.0f, background);
    }
    // Screen pixel (top-left origin) of a world point.
    Rgb WorldPixel(SDL_Surface* s, float x, float y) {
        const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
        return PixelAt(s, static_cast<int>(p.x), s->h - 1 - static_cast<int>(p.y));
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
