#pragma once
// Shakes this object (the camera) around where it stands for a while, then puts it back exactly
// where it was and announces the end.
#include <random>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/core/subscription.h"

namespace game {

class CameraShake : public engine::Behaviour {
public:
    static inline engine::Event<> OnCameraShakeEnded;

    // Each request runs its own shake; requests are neither queued nor merged.
    void TriggerShake(float intensity, float time);

    // Listens to the end-of-attempt shake requests while it exists.
    void Awake() override;

private:
    engine::Sequence Shake(float intensity, float time);
    float RandomSigned();

    // Each camera shakes through the same sequence of offsets, whatever ran before it in the
    // process, so recorded runs replay exactly.
    std::mt19937 _random{0x5eed};
    engine::Subscription _shakeRequested;
};

}  // namespace game
