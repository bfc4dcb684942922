#pragma once
// The full-screen wipe played whenever the level enters or leaves the mirrored state: the
// image's "_Cutoff" falls from 1 to 0.05 and rises back, 4 units per second of real time (so
// it runs on while the game is paused), 0.475 s in all.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/subscription.h"
#include "game/common/types.h"
#include "game/state/play_state.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace game {

class TransitionActivator : public engine::Behaviour, public engine::SnapshotPart {
public:
    // The full-screen image whose material has "_Cutoff"; set in the scene and owned by it.
    explicit TransitionActivator(engine::Image* transitionImage)
        : _transitionImage(transitionImage) {}

    bool IsTransitioning() const { return _shouldStartTransition || _revertTransition; }

    // Subscribes to level-state changes and takes the image's material.
    void Awake() override;

    // Where the wipe stands, and which way the level last turned.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;
    // Moves the cut-off: down while wiping in, then up while wiping out.
    void Update() override;

private:
    void OnLevelStateChanged(LevelState levelState);

    engine::Image* _transitionImage;
    bool _shouldStartTransition = false;
    bool _revertTransition = false;
    std::shared_ptr<engine::Material> _transitionMaterial;
    static constexpr float _transitionSpeed = 4.0f;
    static constexpr float _minMatValue = 0.05f;
    static constexpr float _maxMatValue = 1.0f;
    LevelState _previousLevelState = LevelState::Forward;
    PlayStateRegistration _playState;
    engine::Subscription _levelStateChanged;
};

}  // namespace game
