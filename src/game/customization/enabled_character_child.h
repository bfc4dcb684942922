#pragma once
// On the character area: every time the area is shown, both pickers drop their pending picks and
// show the saved colours and shapes again.
#include "game/ui/enabled_ui_parent.h"

namespace game {

class CharacterColorManager;
class CharacterCustomization;

class EnabledCharacterChild : public EnabledUIParent {
public:
    // The area's two pickers (menu scene objects).
    EnabledCharacterChild(CharacterColorManager* characterColorManager,
                          CharacterCustomization* characterCustomization)
        : _characterColorManager(characterColorManager),
          _characterCustomization(characterCustomization) {}

    // Colours first: the shape preview is tinted with them.
    void OnEnable() override;

private:
    CharacterColorManager* _characterColorManager;
    CharacterCustomization* _characterCustomization;
};

}  // namespace game
