#include "engine/ui/event_system.h"

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The nearest handler from `hit` upwards that takes presses (or drags).
PointerHandler* FindHandler(GameObject* hit, bool drag) {
    for (GameObject* o = hit; o; o = o->parent())
        for (const auto& b : o->behaviours())
            if (auto* h = dynamic_cast<PointerHandler*>(b.get());
                h && h->isActiveAndEnabled() && (drag ? h->handlesDrag() : h->handlesPress()))
                return h;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    _subscription = Engine::Get().Use<InputSystem>().onPointer.Add(
        [this](const PointerEvent& e) { HandlePointer(e); }, this);
}

EventSystem::~EventSystem() {
    if (InputSystem* input = Engine::Get().Find<InputSystem>())
        input->onPointer.Remove(_subscription);
}

EventSystem* EventSystem::current() {
    return &Engine::Get().Use<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vec2& screenPoint) const {
    std::vector<RaycastResult> out;
    const std::vector<ScreenLayer*>& layers = ScreenLayer::liveInDrawOrder();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (auto* canvas = dynamic_cast<Canvas*>(*it)) canvas->Raycast(screenPoint, out);
    return out;
}

PointerHandler* EventSystem::HandlerAt(const Vec2& p, bool drag) const {
    const std::vector<RaycastResult> hits = RaycastAll(p);
    return hits.empty() ? nullptr : FindHandler(hits.front().gameObject, drag);
}

GameObject* EventSystem::pressedObject() const {
    PointerHandler* h = _press.get();
    return h ? &h->gameObject() : nullptr;
}

PointerEventData EventSystem::Data(const Vec2& p) {
    PointerEventData d{p, _pressPosition, p - _lastPosition};
    _lastPosition = p;
    return d;
}

void EventSystem::HandlePointer(const PointerEvent& e) {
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
    }
}

void EventSystem::Down(const Vec2& p) {
    Reset();
    _down = true;
    _pressPosition = _lastPosition = p;
    const std::vector<RaycastResult> hits = RaycastAll(p);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    _press = FindHandler(top, false);
    _drag = FindHandler(top, true);
    _eligibleForClick = true;
    _pressInside = true;
    const PointerEventData d = Data(p);
    if (PointerHandler* h = _press.get()) h->OnPointerDown(d);
}

void EventSystem::Move(const Vec2& p) {
    if (!_down) return;
    const PointerEventData d = Data(p);
    if (PointerHandler* press = _press.get()) {
        const bool inside = HandlerAt(p, false) == press;
        if (inside != _pressInside) {
            _pressInside = inside;
            if (inside)
                press->OnPointerEnter(d);
            else
                press->OnPointerExit(d);
        }
    }
    PointerHandler* drag = _drag.get();
    if (!drag) return;
    if (!_dragging &&
        (!drag->useDragThreshold() || glm::distance(p, _pressPosition) >= kDragThreshold)) {
        _dragging = true;
        if (PointerHandler* press = _press.get(); press && press != drag) {
            // The drag takes the pointer over: the pressed control lets go without a click.
            press->OnPointerUp(d);
            _press = nullptr;
            _eligibleForClick = false;
        }
        drag->OnBeginDrag(d);
    }
    if (_dragging)
        if (PointerHandler* h = _drag.get()) h->OnDrag(d);
}

void EventSystem::Up(const Vec2& p) {
    if (!_down) return;
    const PointerEventData d = Data(p);
    if (PointerHandler* press = _press.get()) {
        press->OnPointerUp(d);
        // Released over the same control it went down on: a click.
        if (_eligibleForClick && _press.get() && HandlerAt(p, false) == _press.get())
            _press->OnPointerClick(d);
    }
    if (_dragging)
        if (PointerHandler* h = _drag.get()) h->OnEndDrag(d);
    Reset();
}

void EventSystem::Reset() {
    _press = nullptr;
    _drag = nullptr;
    _down = false;
    _dragging = false;
    _eligibleForClick = false;
    _pressInside = false;
}

void EventSystem::OnSceneUnloaded() {
    Reset();
}

}  // namespace engine
