#pragma once
// The game's scenes by build index: 0 the menu, 1 the level.
namespace game {

inline constexpr int kMenuScene = 0;
inline constexpr int kLevelScene = 1;

// Registers both scene builders with the engine's scene manager.
void RegisterScenes();

// The behaviours that live for the whole run; created with the first scene, survive every load.
void BuildPersistentObjects();
// Scene 0 content.
void BuildMenuScene();
// Scene 1 content: the level chosen in the game manager.
void BuildLevelScene();

}  // namespace game
