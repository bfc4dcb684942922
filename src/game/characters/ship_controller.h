#pragma once
// The ship: rises while the finger is held and sinks otherwise, easing its vertical speed towards
// 12.5 units per second either way; its nose tilts up to 25 degrees towards where it goes and
// eases back when a ray finds a ceiling or a floor close by. The cube rides in it as the pilot,
// seated and shrunk when the ship is switched on and set free when it is switched off.
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/subscription.h"
#include "game/characters/form_controller.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class ShipController : public FormController {
public:
    // Set in the scene and owned by it. Seat 0 is used in the forward and gravity states, seat 1
    // when mirrored; `cube` is the pilot's object.
    struct SceneReferences : FormReferences {
        std::array<engine::GameObject*, 2> arrayOfSeats{};
        engine::GameObject* cube = nullptr;
        engine::ParticleSystem* engineParticleEffect = nullptr;
    };
    explicit ShipController(const SceneReferences& scene);

    // The downward and upward rays of the last physics step's casts, cast again now.
    bool IsTouchingTheFloor() const;
    bool IsTouchingTheRoof() const;
    engine::Vec2 GetFloorParticleEffectPosition() const;
    engine::Vec2 GetRoofParticleEffectPosition() const;
    // Sets the pilot free: a full-size, colliding cube again.
    void DetachCubeFromJet();

    void Awake() override;
    void WriteForm(engine::SnapshotWriter& out) const override;
    void ReadForm(engine::SnapshotReader& in) override;
    // Moves to the spawn point, resets, seats the pilot and makes the ship the active form.
    void OnEnable() override;
    // Releases the pilot and stops the exhaust.
    void OnDisable() override;
    // Shrink and grow; reads the finger.
    void Update() override;
    // Tilt limits, then the climb or the sink.
    void FixedUpdate() override;

private:
    void OnLevelStateChanged(LevelState levelState);
    void SitCubeOnJet();
    // Eases the velocity towards `target`, then tilts by what the ray in `rayDirection` finds.
    void Steer(engine::Vec2 target, engine::Vec2 rayDirection, float rayLength, float freeTurn,
               float scrapeTurn);

    std::array<engine::GameObject*, 2> _arrayOfSeats;
    engine::Ref<engine::GameObject> _cube;
    engine::ParticleSystem* _engineParticleEffect;
    int _moveUp = 0;
    static constexpr int _moveUpMask = 1;
    static constexpr float _velocitySpeed = 12.5f;
    static constexpr float _rotationAngle = 25;
    float _defaultAngle = 0;
    static constexpr float _lerpSpeed = 5.5f;
    int _seatIndex = 0;
    engine::Subscription _levelStateChanged;
};

}  // namespace game
