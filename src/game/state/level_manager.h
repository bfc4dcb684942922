#pragma once
// Holds the level state of the level scene and announces every change.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "game/common/types.h"

namespace game {

class LevelManager : public engine::Behaviour {
public:
    static LevelManager* Instance() { return _instance; }

    // Raised on every SetLevelState, also when the state does not change.
    static inline engine::Event<LevelState> OnLevelStateChanged;

    void SetLevelState(LevelState levelState);
    LevelState GetLevelState() const { return _levelState; }

    // Registers itself unless a live level manager is registered.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline LevelManager* _instance = nullptr;
    LevelState _levelState = LevelState::Forward;
};

}  // namespace game
