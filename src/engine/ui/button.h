#pragma once
// A control that raises `onClick` when pressed and released on it while interactable.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Button() = default;
    // A copy has the same look and state but no listeners: they belong to whoever added them.
    Button(const Button& other) : Selectable(other) {}

    // Listeners are owned by the caller's closures.
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
