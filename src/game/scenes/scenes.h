#pragma once
// Builds the game's scenes (0 the menu, 1 the level, 2 the editor) and enters a level.
#include <iosfwd>

#include "game/common/scene_indices.h"

namespace game {

// Presses the play button of level `level`'s card (0-based; its practice button with
// `practice`): the level is selected in the game manager with its look and the level scene
// loads at the end of the frame. False, with a line on
// `err`, when the menu scene is not loaded or there is no such level.
bool EnterLevel(int level, std::ostream& err, bool practice = false);

// Registers the scene builders with the engine's scene manager.
void RegisterScenes();

// The behaviours that live for the whole run; created with the first scene, survive every load.
void BuildPersistentObjects();
// The online services' behaviours and the rating dialogs (part of the persistent objects).
void BuildOnlineServices();
// Scene 0 content.
void BuildMenuScene();
// Scene 1 content: the level chosen in the game manager.
void BuildLevelScene();
// Scene 2 content: the level editor, on the run's editor session.
void BuildEditorScene();

}  // namespace game
