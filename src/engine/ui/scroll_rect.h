#pragma once
// A vertical list window: dragging anywhere on it (its own raycast graphic or anything below it
// that does not take drags itself), or turning the mouse wheel over it, moves `content` up and
// down, kept between its start (anchored
// y 0) and where its bottom edge meets the window's. The content is a child rectangle anchored and
// pivoted at the window's top; put a RectMask on the window to clip what is scrolled out.
#include "engine/core/game_object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class RectTransform;

class ScrollRect : public PointerHandler {
public:
    // `content` is below this object and lives as long as it.
    explicit ScrollRect(RectTransform* content) : content_(content) {}
    ScrollRect(const ScrollRect&) = default;

    // How far the content can move up, in canvas units (0 when it fits the window).
    float maxScroll() const;
    // Puts the content's top `y` canvas units above the window's top, within [0, maxScroll].
    void ScrollTo(float y);

    // Canvas units one notch of the wheel moves the content.
    static constexpr float kWheelStep = 120;

    bool handlesDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    bool handlesWheel() const override { return true; }
    void OnWheel(float notches) override;

    void OnCloned(const CloneMap& map) override;

private:
    Ref<RectTransform> content_;
};

}  // namespace engine
