#include "game/state/level_manager.h"

namespace game {

void LevelManager::Awake() {
    if (!_instance) _instance = this;
}

void LevelManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void LevelManager::SetLevelState(LevelState levelState) {
    _levelState = levelState;
    OnLevelStateChanged.Raise(levelState);
}

}  // namespace game
