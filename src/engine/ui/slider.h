#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value; the handle sits at the value.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(float minValue, float maxValue, float value)
        : _minValue(minValue), _maxValue(maxValue), _value(value) {}
    // A copy has the same look and state but no listeners.
    Slider(const Slider& other);

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return _wholeNumbers; }
    void setWholeNumbers(bool v);
    Direction direction() const { return _direction; }
    void setDirection(Direction d);

    float value() const { return _value; }
    // Sets the value (clamped, rounded for whole numbers); raises onValueChanged if it changed.
    void setValue(float value);
    // The same without raising onValueChanged (loading saved settings).
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // The rectangles moved with the value (not owned). The drag area is the handle's parent
    // rectangle, else the fill's parent, else the slider's own.
    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    // Listeners are owned by the caller's closures.
    Event<float> onValueChanged;

    bool handlesDrag() const override { return true; }
    bool useDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Awake() override;
    void OnCloned(const CloneMap& map) override;

private:
    float Clamp(float v) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(const Vec2& screen);

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace engine
