#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      _minValue(other._minValue),
      _maxValue(other._maxValue),
      _value(other._value),
      _wholeNumbers(other._wholeNumbers),
      _direction(other._direction),
      _fillRect(other._fillRect),
      _handleRect(other._handleRect) {}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    _fillRect = map(_fillRect.get());
    _handleRect = map(_handleRect.get());
}

float Slider::Clamp(float v) const {
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::setRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

void Slider::setDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    const bool changed = value != _value;
    _value = value;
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
    if (_maxValue == _minValue) return 0;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(_minValue + (_maxValue - _minValue) * t);
}

void Slider::setFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical =
        _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed =
        _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = normalizedValue();
    if (RectTransform* fill = _fillRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (reversed)
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = _handleRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->setAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const Vec2& screen) {
    const GameObject* areaObject = &gameObject();
    if (RectTransform* h = _handleRect.get(); h && h->gameObject().parent())
        areaObject = h->gameObject().parent();
    else if (RectTransform* f = _fillRect.get(); f && f->gameObject().parent())
        areaObject = f->gameObject().parent();
    const RectFrame area = RectTransform::FrameOf(*areaObject);
    Vec2 local;
    if (!area.ToLocal(screen, local)) return;
    const bool vertical =
        _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed =
        _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (area.size[axis] <= 0) return;
    float t = std::clamp((local[axis] - area.min[axis]) / area.size[axis], 0.0f, 1.0f);
    if (reversed) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine
