#pragma once
// Shakes this object (the camera) around the world origin for a while, then puts it back exactly
// where it was and announces the end.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"

namespace game {

class CameraShake : public engine::Behaviour {
public:
    static inline engine::Event<> OnCameraShakeEnded;

    // Each request runs its own shake; requests are neither queued nor merged.
    void TriggerShake(float intensity, float time);

    // Listens to the end-of-attempt shake requests while it exists.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence Shake(float intensity, float time);
};

}  // namespace game
