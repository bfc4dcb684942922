/*
 * Stores the new level state before raising the event, so listeners that query it see the new
 * value.
 */
#include "game/state/level_manager.h"

namespace game {

void LevelManager::Awake() {
    RegisterInstance(*this);
}

void LevelManager::SetLevelState(LevelState levelState) {
    _levelState = levelState;
    OnLevelStateChanged.Raise(levelState);
}

}  // namespace game
