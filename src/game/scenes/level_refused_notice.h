#pragma once
// What the player sees when the chosen level cannot be built (its file missing or malformed):
// a dialog above the level scene saying why, with a button back to the menu.
#include <string>

namespace game {

void BuildLevelRefusedNotice(const std::string& levelName, const std::string& reason);

}  // namespace game
