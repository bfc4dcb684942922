#pragma once
// Pointer input for the UI: lists the UI elements under a screen point (topmost first) and routes
// the input system's pointer events to the controls: presses, releases, clicks and drags.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/module.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class EventSystem : public Module {
public:
    // Movement (pixels) after which a press becomes a drag.
    static constexpr float kDragThreshold = 10;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The engine's event system, created on first use.
    static EventSystem* current();

    // Every raycast-target graphic under `screenPoint` (pixels, origin bottom-left) on every live
    // canvas, topmost first: higher canvas sorting order first, then later drawn first.
    std::vector<RaycastResult> RaycastAll(const Vec2& screenPoint) const;

    // The control a press at `screenPoint` would go to, or nullptr.
    PointerHandler* PressHandlerAt(const Vec2& screenPoint) const;

    // Routes one pointer event (the input system calls this for each event of a frame).
    void HandlePointer(const PointerEvent& e);

    // The object whose control holds the current press, or nullptr.
    GameObject* pressedObject() const;
    bool dragging() const { return dragging_; }

    void OnSceneUnloaded() override;

private:
    void Down(const Vec2& p);
    void Move(const Vec2& p);
    void Up(const Vec2& p);
    GameObject* TopAt(const Vec2& p) const;
    PointerEventData Data(const Vec2& p);
    void Reset();

    Event<const PointerEvent&>::Id subscription_ = 0;
    Ref<PointerHandler> press_;
    Ref<PointerHandler> drag_;
    bool down_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool pressInside_ = false;
    Vec2 pressPosition_{0, 0};
    Vec2 lastPosition_{0, 0};
};

}  // namespace engine
