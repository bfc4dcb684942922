#pragma once
// The UFO: each new touch (not a held finger) gives it one short hop (for 0.15 s of game time its
// gravity is off and it rises at 5 units per second, tilting), after which gravity returns and it
// levels out slowly; no hop starts during the rise. The cube rides in it as the pilot. Like the
// ball it ignores the gravity state; only the mirrored state turns its tilt round.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/core/subscription.h"
#include "game/characters/form_controller.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class UFOController : public FormController {
public:
    // Set in the scene and owned by it; `cube` is the pilot's object, `seat` where it sits.
    struct SceneReferences : FormReferences {
        engine::GameObject* cube = nullptr;
        engine::GameObject* seat = nullptr;
        engine::ParticleSystem* engineEffect = nullptr;  // may be absent
    };
    explicit UFOController(const SceneReferences& scene);

    // A ray 0.835 long below the UFO (1.2 above it) finds ground.
    bool IsTouchingTheFloor() const;
    bool IsTouchingTheRoof() const;
    // Where the trail goes: under the UFO while it touches the floor, above it otherwise.
    engine::Vec2 GetParticleEffectPosition() const;
    // Sets the pilot free: a full-size, colliding cube again.
    void DetachCubeFromUFO();

    void Awake() override;
    void WriteForm(engine::SnapshotWriter& out) const override;
    void ReadForm(engine::SnapshotReader& in) override;
    bool StandsSafely() const override;
    // Moves to the spawn point, resets and seats the pilot.
    void OnEnable() override;
    // Releases the pilot and stops the engine effect.
    void OnDisable() override;
    // Shrink and grow; keeps the UFO at the spawn point's x.
    void Update() override;
    // The tilt while rising, the levelling otherwise.
    void FixedUpdate() override;

private:
    // A press: one hop, unless one is rising.
    void JumpUp();
    // The rise's end, 0.15 s of game time after it began.
    engine::Sequence Cooldown();
    void JumpDown();
    void ResetHop();

    engine::Ref<engine::GameObject> _cube;
    engine::GameObject* _seat;
    engine::ParticleSystem* _engineEffect;
    int _jumpBit = 1;        // bit 1 set when a hop may start
    int _rotateTo10Bit = 0;  // bit 1 set while a hop rises: tilt
    int _rotateTo0Bit = 1;   // bit 1 set while not rising: level out
    static constexpr int _toggledOnMask = 1;
    static constexpr float _velocityHeight = 5;
    static constexpr float _upGravity = 0;
    static constexpr float _downGravity = 2.5f;
    static constexpr double _waitForSeconds = 0.15;
    engine::Subscription _fingerPressed;
};

}  // namespace game
