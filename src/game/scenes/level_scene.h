#pragma once
// The level scene with a chosen list of level files (by level index) instead of the shipped
// ones; BuildLevelScene() is this with LevelLoader::LevelFile(i) for every level.
#include <filesystem>
#include <vector>

namespace game {

void BuildLevelScene(const std::vector<std::filesystem::path>& levelFiles);

}  // namespace game
