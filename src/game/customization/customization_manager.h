#pragma once
// The character area's pending changes: any shape or colour pick marks them and makes the apply
// button pressable; applying saves the colours, then the shapes.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"

namespace engine {
class Button;
}

namespace game {

class CharacterColorManager;
class CharacterCustomization;

class CustomizationManager : public engine::Behaviour,
                             public engine::Singleton<CustomizationManager> {
public:
    // The two pickers and the apply button of the area (menu scene objects).
    CustomizationManager(CharacterColorManager* characterColorManager,
                         CharacterCustomization* characterCustomization,
                         engine::Button* applyChangesButton);

    bool HasChanges() const { return _hasChanges; }
    // Marks or clears the pending changes; the apply button is pressable exactly while they
    // exist.
    void SetHasChanges(bool value);
    // A pick in either picker: marks the pending changes of the live manager, if there is one.
    static void MarkChanges();
    // Clears the pending changes, then saves the colours and the shapes.
    void SaveCharacterData();

    // Registers itself unless a live manager is registered, and binds the apply button.
    void Awake() override;

private:
    CharacterColorManager* _characterColorManager;
    CharacterCustomization* _characterCustomization;
    engine::Ref<engine::Button> _applyChangesButton;
    bool _hasChanges = false;
};

}  // namespace game
