#pragma once
// A win effect: plays its object's particle effect when a win's exit animation starts, or (set so)
// when the win's camera shake ends, and stops it 2.3 s of real time later unless it is to keep
// going. A crash, which shakes the camera too, plays nothing.
#include "engine/core/behaviour.h"
#include "engine/core/sequence.h"
#include "engine/core/subscription.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleEffectTrigger : public engine::Behaviour {
public:
    ParticleEffectTrigger(bool isAfterCameraShake, bool isHasToStop = true)
        : _isHasToStop(isHasToStop), _isAfterCameraShake(isAfterCameraShake) {}

    // Takes the effect of its own object and subscribes to the end of a win.
    void Awake() override;

private:
    void OnGameEndedPlayEffect();
    void OnCameraShakeEnded();
    engine::Sequence StopEffect();
    static bool IsGameOver();

    bool _isHasToStop;
    bool _isAfterCameraShake;
    engine::ParticleSystem* _effect = nullptr;
    static constexpr double _waitForSecondsRealtime = 2.3;
    engine::Subscription _playEffect;
    engine::Subscription _shakeEnded;
};

}  // namespace game
