#pragma once
// Base of the behaviours that take pointer input from the event system. A press goes to the
// nearest object (from the topmost hit upwards) whose handler takes presses; a drag to the nearest
// one that takes drags; a wheel turn to the nearest one that takes the wheel, under the pointer.
// When a drag begins on another handler than the pressed one, the press is
// released and no click follows (a list dragged under a finger does not click its buttons).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position{0, 0};       // screen pixels, origin bottom-left
    Vec2 pressPosition{0, 0};  // where the press began
    Vec2 delta{0, 0};          // movement since the previous pointer event
};

class PointerHandler : public Behaviour {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;

    // What this handler takes.
    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }
    virtual bool handlesWheel() const { return false; }
    // Drags begin after a small movement unless this is false (sliders follow at once).
    virtual bool useDragThreshold() const { return true; }

    // The pointer went down on this object.
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    // The pointer that went down here went up (anywhere), or the press was taken over by a drag.
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    // Went down and up on this object.
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    // While pressed: the pointer came back over this object / left it.
    virtual void OnPointerEnter(const PointerEventData& /*e*/) {}
    virtual void OnPointerExit(const PointerEventData& /*e*/) {}
    // Dragging.
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
    // The mouse wheel turned `notches` over this object, positive away from the player.
    virtual void OnWheel(float /*notches*/) {}
};

}  // namespace engine
