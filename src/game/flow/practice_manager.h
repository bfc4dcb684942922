#pragma once
// Practice: the run keeps checkpoints (one every 2 s of play where the character stands safely,
// and any the player places), and a crash brings the run back to the last of them exactly as it
// was, after the death effect. Nothing of a practice run is saved but its own best percentage.
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/state/play_state.h"

namespace game {

class GameWonLostModel;
class TransitionActivator;

class PracticeManager : public engine::Behaviour, public engine::Singleton<PracticeManager> {
public:
    static constexpr double kAutomaticEvery = 2.0;  // seconds of play between automatic ones
    static constexpr double kConfirmAfter = 0.3;    // an automatic one taken so long before a
                                                    // crash is dropped
    struct Checkpoint {
        PlayState::Snapshot snapshot;
        float x = 0;  // the character's place in the level (level coordinates)
        bool automatic = true;
        double time = 0;  // the game clock when it was taken
        engine::Ref<engine::GameObject> marker;
    };

    // A checkpoint was kept (its index in the list).
    static inline engine::Event<const Checkpoint&, int> OnCheckpointKept;
    // The run came back to checkpoint `index` (-1: the start of the level).
    static inline engine::Event<int> OnRespawned;

    // The level's "Practice" label (shown in practice), the level's wipe (no checkpoint while it
    // runs) and the model; set in the scene.
    PracticeManager(engine::GameObject* label, TransitionActivator* transition,
                    GameWonLostModel* model)
        : _label(label), _transition(transition), _model(model) {}

    bool Active() const;
    int Deaths() const { return _deaths; }
    const std::vector<Checkpoint>& Checkpoints() const { return _checkpoints; }

    // By the player: a checkpoint here at the end of this frame; the last one taken back.
    void PlaceCheckpoint() { _placeRequested = true; }
    void RemoveLastCheckpoint();
    // A crash in practice: an automatic checkpoint still waiting is dropped.
    void Died();
    // At the end of this frame the run goes back to the last checkpoint (or starts again).
    void RequestRespawn() { _respawnDue = true; }
    // Between frames: back to the last checkpoint now (or the start of the level when there is
    // none).
    void RespawnNow();
    // Keeps only the first `count` checkpoints (tools that rehearse a stretch again).
    void KeepCheckpoints(std::size_t count);
    // A new practice run: no checkpoints, no deaths.
    void Clear();

    void Awake() override;
    // Last of every frame's hooks, so a checkpoint is the state between two frames.
    int executionOrder() const override { return 1000000; }
    void LateUpdate() override;

private:
    void Keep(Checkpoint checkpoint);
    void DropPending();
    bool MayTakeAutomatic() const;
    Checkpoint Take(bool automatic);
    bool MayTakePlaced() const;

    engine::GameObject* _label;
    TransitionActivator* _transition;
    GameWonLostModel* _model;
    std::vector<Checkpoint> _checkpoints;
    std::optional<Checkpoint> _pending;
    double _pendingFor = 0;
    double _sinceCheckpoint = 0;
    bool _placeRequested = false;
    bool _respawnDue = false;
    int _deaths = 0;
};

}  // namespace game
