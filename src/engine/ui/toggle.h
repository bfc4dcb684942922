#pragma once
// An on/off control flipped by a click. Its check graphic is shown while it is on.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Toggle() = default;
    explicit Toggle(bool isOn) : isOn_(isOn) {}
    // A copy has the same look and state but no listeners.
    Toggle(const Toggle& other);

    bool isOn() const { return isOn_; }
    // Sets the state and raises onValueChanged when it changed.
    void setIsOn(bool on);
    // Sets the state without raising onValueChanged (loading saved settings).
    void SetIsOnWithoutNotify(bool on);

    // The check mark, shown while on (not owned).
    Graphic* graphic() const;
    void setGraphic(Graphic* graphic);

    // Listeners are owned by the caller's closures.
    Event<bool> onValueChanged;

    void OnPointerClick(const PointerEventData& e) override;
    void Awake() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Show();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace engine
