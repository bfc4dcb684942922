#pragma once
// Base of the controls (button, toggle, slider): whether it accepts input, and the tint of its
// target graphic for the normal, pressed and disabled states.
#include "engine/core/game_object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;

class Selectable : public PointerHandler {
public:
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    // Interactable itself, switched on, and allowed by every canvas group above.
    bool IsInteractable() const;

    // The graphic tinted by the state; by default the first graphic on the same object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors) { colors_ = colors; }
    // The tint for the current state.
    Color currentTint() const;
    bool isPressed() const { return pressed_ && pointerInside_; }

    bool handlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool pressed_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
