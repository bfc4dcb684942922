/*
 * Keeps a value in its range and mirrors it in the anchors of the fill and the handle. A pointer
 * position becomes a local point, then a fraction of the drag area, then a value. After
 * construction every change of the value goes through Set, which raises the event last, so
 * listeners see the finished state. UpdateVisuals and FollowPointer must agree on axis and
 * reversal, or the handle would part from the finger.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

// The copied rectangles are still the original's until OnCloned maps them to the clone's.
Slider::Slider(const Slider& other)
    : Selectable(other),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      value_(other.value_),
      wholeNumbers_(other.wholeNumbers_),
      direction_(other.direction_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_) {}

void Slider::Awake() {
    Selectable::Awake();
    // Shows the value given to the constructor, which does not touch the rectangles.
    UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    fillRect_ = map(fillRect_.get());
    handleRect_ = map(handleRect_.get());
}

float Slider::Clamp(float v) const {
    // std::clamp needs ordered bounds, and the range may run backwards, such as 10 to 0.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Fits the old value to the new range: 8 becomes 5 in a range of 0 to 5, and listeners are
    // told.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    // Compared after clamping, so dragging on past an end raises no further events.
    const bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value);
}

void Slider::setValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue_ == minValue_) return 0;
    // Also holds for a backward range: 4 in 10 to 0 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::setFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical =
        direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // A reversed fill grows from the far end: t = 0.3 spans 0.7 to 1. The other axis keeps its
        // full span.
        if (reversed)
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet on this axis, so the handle's length along it comes from its sizeDelta
        // alone.
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->setAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const Vec2& screen) {
    const GameObject* areaObject = &gameObject();
    // Measured against the parent because the handle and fill themselves move with the value.
    if (RectTransform* h = handleRect_.get(); h && h->gameObject().parent())
        areaObject = h->gameObject().parent();
    else if (RectTransform* f = fillRect_.get(); f && f->gameObject().parent())
        areaObject = f->gameObject().parent();
    const RectFrame area = RectTransform::FrameOf(*areaObject);
    Vec2 local;
    if (!area.ToLocal(screen, local)) return;
    const bool vertical =
        direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (area.size[axis] <= 0) return;
    // Local points are relative to the pivot, so the area's min is subtracted: 200 wide from -100,
    // a touch at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = std::clamp((local[axis] - area.min[axis]) / area.size[axis], 0.0f, 1.0f);
    if (reversed) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    // Tested on each drag, so a slider disabled while held stops following.
    if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine
