/*
 * Works out a graphic's drawn colour and pixel positions, and keeps its link with the tinting
 * control right through cloning and destruction.
 */
#include "engine/ui/graphic.h"

#include "engine/render/render_context.h"
#include "engine/ui/selectable.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_;
    if (const Selectable* s = tintSource_.get()) {
        const Color t = s->currentTint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    c.a *= groupAlpha;
    return c;
}

void Graphic::setTintSource(Selectable* control) {
    tintSource_ = control;
}

// A control must not keep tinting a graphic destroyed on its own.
void Graphic::OnDestroy() {
    // The control may have moved on to another graphic, which must then stay its target.
    if (Selectable* s = tintSource_.get(); s && s->targetGraphic() == this)
        s->setTargetGraphic(nullptr);
    tintSource_ = nullptr;
}

void Graphic::OnCloned(const CloneMap& map) {
    tintSource_ = map(tintSource_.get());
}

Vec2 Graphic::ToPixels(const RenderContext& target, const RectFrame& frame, const Vec2& local) {
    const Vec2 s = frame.ToScreen(local);
    // Flips y: at height 1080, a screen y of 80 becomes 1000.
    return {s.x, static_cast<float>(target.height()) - s.y};
}

}  // namespace engine
