#pragma once
// Placement of a UI object inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), the pivot's offset from the anchor point and the size
// beyond the anchors' span, all in canvas units. The object's Transform adds its local rotation
// and scale about the pivot (pop-in animations scale it). An object under a canvas without a
// RectTransform takes its parent's rectangle.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/rect_frame.h"

namespace engine {

class GameObject;

class RectTransform : public Behaviour {
public:
    static constexpr int kUILayer = 5;

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // Creates a child of `parent` on the UI layer with a RectTransform, and returns the latter.
    static RectTransform& Create(GameObject& parent, std::string name);

    const Vec2& anchorMin() const { return anchorMin_; }
    const Vec2& anchorMax() const { return anchorMax_; }
    const Vec2& pivot() const { return pivot_; }
    const Vec2& anchoredPosition() const { return anchoredPosition_; }
    const Vec2& sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(const Vec2& v) { anchorMin_ = v; }
    void setAnchorMax(const Vec2& v) { anchorMax_ = v; }
    void setAnchors(const Vec2& min, const Vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setPivot(const Vec2& v) { pivot_ = v; }
    void setAnchoredPosition(const Vec2& v) { anchoredPosition_ = v; }
    void setSizeDelta(const Vec2& v) { sizeDelta_ = v; }
    // Fills the parent's rectangle, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0);

    // The resolved geometry, walking up to the root canvas. Outside any canvas, the parent
    // rectangle is the screen in pixels.
    RectFrame frame() const;
    // Rectangle relative to the pivot, in canvas units: min = -pivot * size.
    Vec2 rectSize() const { return frame().size; }
    bool ContainsScreenPoint(const Vec2& screen) const { return frame().Contains(screen); }

    // The frame of `child` inside `parent` (used when walking a canvas from the top).
    static RectFrame ChildFrame(const RectFrame& parent, const GameObject& child);
    // The frame of any object under a canvas.
    static RectFrame FrameOf(const GameObject& object);

private:
    RectFrame Place(const RectFrame& parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
