#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : PointerHandler(other),
      _interactable(other._interactable),
      _targetGraphic(other._targetGraphic),
      _colors(other._colors) {}

// OnDestroy runs before any behaviour of the object is freed, so the graphic can be reached.
void Selectable::OnDestroy() {
    if (Graphic* g = _targetGraphic.get()) g->setTintSource(nullptr);
    _targetGraphic = nullptr;
}

void Selectable::Awake() {
    if (!_targetGraphic)
        setTargetGraphic(GetComponent<Graphic>());
    else
        _targetGraphic->setTintSource(this);
}

// The graphic may have been added after the control.
void Selectable::Start() {
    if (!_targetGraphic) setTargetGraphic(GetComponent<Graphic>());
}

Graphic* Selectable::targetGraphic() const {
    return _targetGraphic.get();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    if (Graphic* old = _targetGraphic.get()) old->setTintSource(nullptr);
    _targetGraphic = graphic;
    if (graphic) graphic->setTintSource(this);
}

void Selectable::OnCloned(const CloneMap& map) {
    _targetGraphic = map(_targetGraphic.get());
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() &&
           CanvasGroup::State::At(gameObject()).interactable;
}

Color Selectable::currentTint() const {
    if (!IsInteractable()) return _colors.disabledColor;
    return isPressed() ? _colors.pressedColor : _colors.normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    _pointerInside = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    _pointerInside = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    _pointerInside = false;
}

void Selectable::OnDisable() {
    _pressed = false;
    _pointerInside = false;
}

}  // namespace engine
