#pragma once
// The shape and colour pickers of the menu's character area, built into the area below its
// headline, with the preview and the apply button.
#include "engine/core/game_object.h"

namespace engine {
class RectTransform;
}

namespace game {

class CharacterColorManager;
class CharacterCustomization;
class CustomizationManager;
struct GameData;

struct CharacterPickers {
    CharacterCustomization* shapes = nullptr;
    CharacterColorManager* colours = nullptr;
    CustomizationManager* customizationManager = nullptr;
};

// Fills `area` and puts the pickers' managers on it; the saved colours are copied into the run's
// customisation data at once, so a level entered from the menu shows them.
CharacterPickers BuildCharacterPickers(engine::RectTransform& area, GameData& data);

}  // namespace game
