/*
 * Reloads both pickers from the save whenever the object is enabled; a picker that is null is
 * skipped.
 */
#include "game/customization/enabled_character_child.h"

#include "game/customization/character_color_manager.h"
#include "game/customization/character_customization.h"

namespace game {

void EnabledCharacterChild::OnEnable() {
    if (_characterColorManager) _characterColorManager->Initialize();
    if (_characterCustomization) _characterCustomization->Initialize();
}

}  // namespace game
