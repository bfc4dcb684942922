#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), _isOn(other._isOn), _graphic(other._graphic) {}

void Toggle::Awake() {
    Selectable::Awake();
    Show();
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    _graphic = map(_graphic.get());
}

Graphic* Toggle::graphic() const {
    return _graphic.get();
}

void Toggle::setGraphic(Graphic* graphic) {
    _graphic = graphic;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = _graphic.get()) g->setEnabled(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    Show();
}

void Toggle::setIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) setIsOn(!_isOn);
}

}  // namespace engine
