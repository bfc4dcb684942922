#pragma once
// Sits at the x the camera box reports (half the visible width minus half the visible height).
#include "engine/core/behaviour.h"

namespace game {

class WallChecker : public engine::Behaviour {
public:
    static WallChecker* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnWallPositionCalculated(float x);

    static inline WallChecker* _instance = nullptr;
};

}  // namespace game
