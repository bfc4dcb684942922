#pragma once
// What the player sees when the chosen level cannot be built (its file missing or malformed):
// a dialog above the level scene saying why, with a button back to the menu. Without a level
// there is nothing to pause, so the pause button goes, and Escape leads back to the menu as the
// button does.
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelRefusedNotice : public engine::Behaviour {
public:
    void Update() override;
};

// Builds the notice over the level scene and takes away the level's pause button.
void BuildLevelRefusedNotice(const std::string& levelName, const std::string& reason,
                             engine::GameObject* pauseButton);

}  // namespace game
