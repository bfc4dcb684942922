#pragma once
// Sits at the x the camera box reports (half the visible width minus half the visible height).
#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"
#include "engine/core/subscription.h"

namespace game {

class WallChecker : public engine::Behaviour, public engine::Singleton<WallChecker> {
public:
    void Awake() override;

private:
    void OnWallPositionCalculated(float x);
    engine::Subscription _wallPositionCalculated;
};

}  // namespace game
