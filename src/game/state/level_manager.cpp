/*
 * Stores the new level state before raising the event, so a listener that asks back reads it.
 */
#include "game/state/level_manager.h"

namespace game {

void LevelManager::Awake() {
    RegisterInstance(*this);
    _playState.Register(*this, PlayState::Phase::Switches);
}

void LevelManager::SetLevelState(LevelState levelState) {
    _levelState = levelState;
    OnLevelStateChanged.Raise(levelState);
}

}  // namespace game
