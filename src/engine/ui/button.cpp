/*
 * Turns a finished click into `onClick`, unless the button is not interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
