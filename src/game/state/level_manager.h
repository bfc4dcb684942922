#pragma once
// Holds the level state of the level scene and announces every change.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/singleton.h"
#include "game/common/types.h"
#include "game/state/play_state.h"

namespace game {

class LevelManager : public engine::Behaviour,
                     public engine::Singleton<LevelManager>,
                     public engine::SnapshotPart {
public:
    // Raised on every SetLevelState, also when the state does not change.
    static inline engine::Event<LevelState> OnLevelStateChanged;

    void SetLevelState(LevelState levelState);
    LevelState GetLevelState() const { return _levelState; }

    // Registers itself unless a live level manager is registered.
    void Awake() override;

    // The state alone: its listeners restore their own parts.
    void CaptureState(engine::SnapshotWriter& out) const override { out.Put(_levelState); }
    void RestoreState(engine::SnapshotReader& in) override { in.Get(_levelState); }

private:
    LevelState _levelState = LevelState::Forward;
    PlayStateRegistration _playState;
};

}  // namespace game
