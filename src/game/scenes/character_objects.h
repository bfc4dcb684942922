#pragma once
// The four character forms of the level scene, each a root object with its body, collider,
// picture, contact and portal behaviours and its controller. The cube starts switched on (its
// creation runs in the scene's activation order); the ship, ball and UFO wait switched off until
// a portal calls for them.
#include <array>

#include "game/common/types.h"
#include "game/scenes/scene_builder.h"

namespace engine {
class Camera;
}

namespace game {

class InputManager;

// Indexed by Character.
using CharacterObjects = std::array<engine::GameObject*, 4>;

CharacterObjects BuildCharacterObjects(SceneBuilder& scene, InputManager& inputManager,
                                       engine::Camera& camera);

}  // namespace game
