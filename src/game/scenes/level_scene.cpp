#include "engine/core/game_object.h"
#include "game/core/level_manager.h"
#include "game/scenes/scenes.h"

namespace game {

// The level scene's managers; the level content joins with the gameplay.
void BuildLevelScene() { engine::GameObject::Create("LevelManager").AddComponent<LevelManager>(); }

}  // namespace game
