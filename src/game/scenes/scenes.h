#pragma once
// The game's scenes by build index: 0 the menu, 1 the level.
namespace game {

// Registers every scene builder with the engine's scene manager.
void RegisterScenes();

// Builds the menu scene's objects (build index 0).
void BuildMenuScene();

}  // namespace game
