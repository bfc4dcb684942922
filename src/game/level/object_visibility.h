#pragma once
// Pops its object in and out near the screen edges: in the middle band of the view (viewport x
// from 0.125 to 0.925) it grows back to its size and shows, outside it shrinks to a third and
// then hides.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ObjectVisibility : public engine::Behaviour {
public:
    // Takes the main camera, its own renderer and its scale.
    void Awake() override;
    void Update() override;

private:
    engine::SpriteRenderer* _renderer = nullptr;
    engine::Vec3 _originalScale{1, 1, 1};
    engine::Vec3 _modifiedScale{1, 1, 1};
    engine::Camera* _camera = nullptr;
    static constexpr float speed = 9;
};

}  // namespace game
