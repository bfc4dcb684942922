#pragma once
// Base of the visible UI elements (images, texts). A graphic fills its object's rectangle and,
// when it is a raycast target, can be hit by the pointer. A control (button, toggle, slider) that
// uses it as its target tints it by its state.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/rect_frame.h"

namespace engine {

class RenderContext;
class Selectable;

class Graphic : public Behaviour {
public:
    Graphic() = default;
    explicit Graphic(Color color) : color_(color) {}
    Graphic(const Graphic&) = default;

    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }

    // Colour as drawn: own colour, times the tint of the control using it, times `groupAlpha`.
    Color DrawColor(float groupAlpha) const;
    // Draws the graphic in `frame`; `groupAlpha` comes from the canvas groups above.
    virtual void DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) = 0;
    // Whether `screen` hits the graphic placed in `frame` (its rectangle by default).
    virtual bool HitTest(const RectFrame& frame, const Vec2& screen) const {
        return frame.Contains(screen);
    }

    // Set by the control that uses this graphic as its target (nullptr: none).
    void setTintSource(Selectable* control);
    void OnCloned(const CloneMap& map) override;
    void OnDestroy() override;

protected:
    // A local point of `frame` in the target's pixels (x right, y down).
    static Vec2 ToPixels(const RenderContext& target, const RectFrame& frame, const Vec2& local);

private:
    Color color_;
    bool raycastTarget_ = true;
    Ref<Selectable> tintSource_;
};

}  // namespace engine
