/*
 * Flips a state on click and shows it by enabling or disabling the check graphic. setIsOn goes
 * through SetIsOnWithoutNotify first, so the graphic is up to date when listeners run.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), isOn_(other.isOn_), graphic_(other.graphic_) {}

void Toggle::Awake() {
    Selectable::Awake();
    Show();
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    graphic_ = map(graphic_.get());
}

Graphic* Toggle::graphic() const {
    return graphic_.get();
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::setIsOn(bool on) {
    // Also ends the exchange when two toggles set each other from their listeners.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
