#pragma once
// The level scene with a chosen list of level files (by level index) instead of the shipped
// ones (tests); BuildLevelScene() is this with LevelLoader::LevelFile(i) for every level.
#include <filesystem>
#include <vector>

#include "game/scenes/level_ui.h"

namespace game {

// Returns the level's UI widgets (they belong to the scene).
LevelUI BuildLevelScene(const std::vector<std::filesystem::path>& levelFiles);

}  // namespace game
