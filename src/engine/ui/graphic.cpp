#include "engine/ui/graphic.h"

#include "engine/render/render_context.h"
#include "engine/ui/selectable.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = _color;
    if (const Selectable* s = _tintSource.get()) {
        const Color t = s->currentTint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    c.a *= groupAlpha;
    return c;
}

void Graphic::setTintSource(Selectable* control) {
    _tintSource = control;
}

// A control must not keep tinting a graphic destroyed on its own.
void Graphic::OnDestroy() {
    if (Selectable* s = _tintSource.get(); s && s->targetGraphic() == this)
        s->setTargetGraphic(nullptr);
    _tintSource = nullptr;
}

void Graphic::OnCloned(const CloneMap& map) {
    _tintSource = map(_tintSource.get());
}

Vec2 Graphic::ToPixels(const RenderContext& target, const RectFrame& frame, const Vec2& local) {
    const Vec2 s = frame.ToScreen(local);
    return {s.x, static_cast<float>(target.height()) - s.y};
}

}  // namespace engine
