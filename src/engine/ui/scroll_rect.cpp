#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

float ScrollRect::maxScroll() const {
    const RectTransform* content = content_.get();
    const RectTransform* window = GetComponent<RectTransform>();
    if (!content || !window) return 0;
    // Content 900 high in a window of 600 gives 300. The floor of 0 also keeps the bounds of the
    // clamp in ScrollTo in order.
    return std::max(0.0f, content->rectSize().y - window->rectSize().y);
}

void ScrollRect::ScrollTo(float y) {
    RectTransform* content = content_.get();
    if (!content) return;
    content->setAnchoredPosition({content->anchoredPosition().x, std::clamp(y, 0.0f, maxScroll())});
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* content = content_.get();
    const RectTransform* window = GetComponent<RectTransform>();
    if (!content || !window) return;
    // The drag is divided by pixels per canvas unit: 30 pixels at scale 1.5 move the content 20
    // units.
    const float scale = window->frame().canvasScale;
    if (scale <= 0) return;
    // The content follows the finger: moving it up shows what lies further down the list.
    ScrollTo(content->anchoredPosition().y + e.delta.y / scale);
}

void ScrollRect::OnWheel(float notches) {
    // Turned away from the player, the wheel goes back up the list.
    if (const RectTransform* content = content_.get())
        ScrollTo(content->anchoredPosition().y - notches * kWheelStep);
}

void ScrollRect::OnCloned(const CloneMap& map) {
    content_ = map(content_.get());
}

}  // namespace engine
