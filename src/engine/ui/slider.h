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
        : minValue_(minValue), maxValue_(maxValue), value_(value) {}
    // A copy has the same look and state but no listeners.
    Slider(const Slider& other);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    float value() const { return value_; }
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

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
