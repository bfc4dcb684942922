#include "engine/render/screen.h"

#include "engine/core/engine.h"
#include "engine/core/window_pixels.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
// The window's size in the pixels it is drawn in when one is open, else the configured size.
SDL_Point Size() {
    Engine* e = Engine::TryGet();
    if (!e) return {EngineOptions{}.width, EngineOptions{}.height};
    if (const Renderer* r = e->Find<Renderer>(); r && r->window()) return WindowPixels(r->window());
    return {e->options().width, e->options().height};
}
}  // namespace

int Screen::windowWidth() {
    return Size().x;
}
int Screen::windowHeight() {
    return Size().y;
}
GameArea Screen::area() {
    const SDL_Point s = Size();
    return GameArea::Of(s.x, s.y);
}
int Screen::width() {
    return area().width;
}
int Screen::height() {
    return area().height;
}

}  // namespace engine
