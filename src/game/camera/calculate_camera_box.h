#pragma once
// Measures the visible box of the camera on this object once, at the end of the first frame, and
// reports half its width minus half its height (where the character's wall checks go).
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"

namespace game {

class CalculateCameraBox : public engine::Behaviour {
public:
    static inline engine::Event<float> OnWallPositionCalculated;

    void Awake() override;

private:
    engine::Sequence Calculate();

    float _sizeX = 0;
    float _sizeY = 0;
    float _ratio = 0;
};

}  // namespace game
