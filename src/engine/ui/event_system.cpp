/*
 * Turns the input system's pointer events into calls on the handlers under the pointer. A hit test
 * over the live canvases gives the topmost object, and a walk up its parents finds the handler
 * that takes the press, drag or wheel. Down picks the press and drag handlers once and keeps them
 * until Up, so later moves go to them wherever the pointer is. Handler callbacks may change this
 * state, so it is read again after them.
 */
#include "engine/ui/event_system.h"

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

enum class Take { Press, Drag, Wheel };

// Asks the handler itself, so the answer may change between two searches.
bool Takes(const PointerHandler& h, Take take) {
    switch (take) {
        case Take::Press:
            return h.handlesPress();
        case Take::Drag:
            return h.handlesDrag();
        case Take::Wheel:
            return h.handlesWheel();
    }
    return false;
}

// The nearest handler from `hit` upwards that takes `take`.
PointerHandler* FindHandler(GameObject* hit, Take take) {
    // The first match wins; a disabled handler is passed over and the search goes on to the
    // parent.
    for (GameObject* o = hit; o; o = o->parent())
        for (const auto& b : o->behaviours())
            if (auto* h = dynamic_cast<PointerHandler*>(b.get());
                h && h->isActiveAndEnabled() && Takes(*h, take))
                return h;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    subscription_ = Engine::Get().Use<InputSystem>().onPointer.Add(
        [this](const PointerEvent& e) { HandlePointer(e); }, this);
}

EventSystem::~EventSystem() {
    // Find, unlike Use, can come back empty, in which case there is nothing to unsubscribe from.
    if (InputSystem* input = Engine::Get().Find<InputSystem>())
        input->onPointer.Remove(subscription_);
}

EventSystem* EventSystem::current() {
    return &Engine::Get().Use<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vec2& screenPoint) const {
    std::vector<RaycastResult> out;
    // Draw order puts the topmost layer last, hence the reverse walk; layers that are not canvases
    // are skipped.
    const std::vector<ScreenLayer*>& layers = ScreenLayer::liveInDrawOrder();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (auto* canvas = dynamic_cast<Canvas*>(*it)) canvas->Raycast(screenPoint, out);
    return out;
}

// Only the front hit counts: a graphic with no handler at or above it still blocks what lies
// beneath.
GameObject* EventSystem::TopAt(const Vec2& p) const {
    const std::vector<RaycastResult> hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

PointerHandler* EventSystem::PressHandlerAt(const Vec2& p) const {
    return FindHandler(TopAt(p), Take::Press);
}

GameObject* EventSystem::pressedObject() const {
    PointerHandler* h = press_.get();
    return h ? &h->gameObject() : nullptr;
}

// Call once per event: it moves `lastPosition_` on, so a second call for the same point would give
// a zero delta.
PointerEventData EventSystem::Data(const Vec2& p) {
    PointerEventData d{p, pressPosition_, p - lastPosition_};
    lastPosition_ = p;
    return d;
}

void EventSystem::HandlePointer(const PointerEvent& e) {
    // Dropped before any state changes, so such an event can neither start nor end a press.
    if (e.fromKey) return;
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            Down(e.position);
            break;
        case PointerEvent::Kind::Move:
            Move(e.position);
            break;
        case PointerEvent::Kind::Up:
            Up(e.position);
            break;
        case PointerEvent::Kind::Wheel:
            if (PointerHandler* h = FindHandler(TopAt(e.position), Take::Wheel))
                h->OnWheel(e.wheel);
            break;
    }
}

void EventSystem::Down(const Vec2& p) {
    Reset();
    down_ = true;
    // Set before Data(), which makes the delta of the press zero.
    pressPosition_ = lastPosition_ = p;
    GameObject* top = TopAt(p);
    press_ = FindHandler(top, Take::Press);
    drag_ = FindHandler(top, Take::Drag);
    eligibleForClick_ = true;
    pressInside_ = true;
    const PointerEventData d = Data(p);
    if (PointerHandler* h = press_.get()) h->OnPointerDown(d);
}

void EventSystem::Move(const Vec2& p) {
    if (!down_) return;
    const PointerEventData d = Data(p);
    if (PointerHandler* press = press_.get()) {
        // Compares handlers, not graphics, so crossing from a control's background to its label is
        // no exit.
        const bool inside = PressHandlerAt(p) == press;
        if (inside != pressInside_) {
            pressInside_ = inside;
            if (inside)
                press->OnPointerEnter(d);
            else
                press->OnPointerExit(d);
        }
    }
    PointerHandler* drag = drag_.get();
    if (!drag) return;
    // Measured from the press, not the last move: pressed at (100, 100), a move to (106, 108) is
    // 10 pixels away and starts the drag. When one handler holds both press and drag, the press
    // stays and can still end in a click.
    if (!dragging_ &&
        (!drag->useDragThreshold() || glm::distance(p, pressPosition_) >= kDragThreshold)) {
        dragging_ = true;
        if (PointerHandler* press = press_.get(); press && press != drag) {
            // The drag takes the pointer over: the pressed control lets go without a click.
            press->OnPointerUp(d);
            press_ = nullptr;
            eligibleForClick_ = false;
        }
        drag->OnBeginDrag(d);
    }
    // Looked up again because OnBeginDrag may have led to a Reset().
    if (dragging_)
        if (PointerHandler* h = drag_.get()) h->OnDrag(d);
}

void EventSystem::Up(const Vec2& p) {
    if (!down_) return;
    const PointerEventData d = Data(p);
    if (PointerHandler* press = press_.get()) {
        press->OnPointerUp(d);
        // Released over the same control it went down on: a click.
        if (eligibleForClick_ && press_.get() && PressHandlerAt(p) == press_.get())
            press_->OnPointerClick(d);
    }
    // Comes after the release and click, and only for a drag that really began.
    if (dragging_)
        if (PointerHandler* h = drag_.get()) h->OnEndDrag(d);
    Reset();
}

void EventSystem::Reset() {
    press_ = nullptr;
    drag_ = nullptr;
    down_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    pressInside_ = false;
}

// Forgets the press without calling its handlers.
void EventSystem::OnSceneUnloaded() {
    Reset();
}

}  // namespace engine
