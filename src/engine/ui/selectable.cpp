/*
 * Tracks the pointer over a control and derives a tint from it. The control refers to its graphic
 * and the graphic to the control as its tint source, so a change of target must update both sides.
 * A clone needs OnCloned before Awake, or Awake would attach it to the original's graphic.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

// The press flags are left out, so a copy made during a press starts released.
Selectable::Selectable(const Selectable& other)
    : PointerHandler(other),
      interactable_(other.interactable_),
      targetGraphic_(other.targetGraphic_),
      colors_(other.colors_) {}

// OnDestroy runs before any behaviour of the object is freed, so the graphic can be reached.
void Selectable::OnDestroy() {
    // Cleared so that the graphic does not keep pointing at a control that is going away.
    if (Graphic* g = targetGraphic_.get()) g->setTintSource(nullptr);
    targetGraphic_ = nullptr;
}

void Selectable::Awake() {
    // A target chosen before Awake is kept and only linked back to this control.
    if (!targetGraphic_)
        setTargetGraphic(GetComponent<Graphic>());
    else
        targetGraphic_->setTintSource(this);
}

// The graphic may have been added after the control.
void Selectable::Start() {
    if (!targetGraphic_) setTargetGraphic(GetComponent<Graphic>());
}

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_.get();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic_.get()) old->setTintSource(nullptr);
    targetGraphic_ = graphic;
    if (graphic) graphic->setTintSource(this);
}

void Selectable::OnCloned(const CloneMap& map) {
    targetGraphic_ = map(targetGraphic_.get());
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() &&
           CanvasGroup::State::At(gameObject()).interactable;
}

Color Selectable::currentTint() const {
    // Checked first, so a control disabled while held shows the disabled tint, not the pressed
    // one.
    if (!IsInteractable()) return colors_.disabledColor;
    return isPressed() ? colors_.pressedColor : colors_.normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    pointerInside_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Not guarded by IsInteractable: a control disabled during a press must still be released.
    pressed_ = false;
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    // pressed_ stays set, so sliding off drops the pressed look and sliding back on restores it.
    pointerInside_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
    pointerInside_ = false;
}

}  // namespace engine
