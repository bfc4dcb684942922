#pragma once
// The game's scenes by build index. Every room names them (the pause and end menus go back to
// the menu), so they live below all of them.

namespace game {

inline constexpr int kMenuScene = 0;
inline constexpr int kLevelScene = 1;
inline constexpr int kEditorScene = 2;

// Their names, as the analytics events report them.
inline constexpr const char* kMenuSceneName = "MenuScene";
inline constexpr const char* kLevelSceneName = "LevelScene";
inline constexpr const char* kEditorSceneName = "EditorScene";

}  // namespace game
