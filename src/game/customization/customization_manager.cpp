/*
 * Keeps one flag for unapplied picks and mirrors it in the apply button. Both pickers raise it
 * through MarkChanges, which finds the registered instance, so they need no pointer to the
 * manager. The apply button and the dialog's keep answer both end in SaveCharacterData, which
 * clears the flag and has each picker write its own pending indices.
 */
#include "game/customization/customization_manager.h"

#include "engine/ui/button.h"
#include "game/customization/character_color_manager.h"
#include "game/customization/character_customization.h"

namespace game {

CustomizationManager::CustomizationManager(CharacterColorManager* characterColorManager,
                                           CharacterCustomization* characterCustomization,
                                           engine::Button* applyChangesButton)
    : _characterColorManager(characterColorManager),
      _characterCustomization(characterCustomization),
      _applyChangesButton(applyChangesButton) {}

void CustomizationManager::Awake() {
    RegisterInstance(*this);
    if (engine::Button* apply = _applyChangesButton.get())
        apply->onClick.Add([this] { SaveCharacterData(); }, this);
    // The button keeps its authored state until the first pick or save.
    _hasChanges = false;
}

void CustomizationManager::SetHasChanges(bool value) {
    _hasChanges = value;
    if (engine::Button* apply = _applyChangesButton.get()) apply->setInteractable(value);
}

void CustomizationManager::MarkChanges() {
    if (CustomizationManager* manager = Instance()) manager->SetHasChanges(true);
}

void CustomizationManager::SaveCharacterData() {
    SetHasChanges(false);
    // A null picker is skipped and the other one still saves.
    if (_characterColorManager) _characterColorManager->SaveColors();
    if (_characterCustomization) _characterCustomization->SaveStyles();
}

}  // namespace game
