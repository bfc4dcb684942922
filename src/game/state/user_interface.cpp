/*
 * Asks the current event system for all hits under a point and accepts a layer that contains every
 * bit of the UI value.
 */
#include "game/state/user_interface.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "game/common/physics_layers.h"

namespace game {

bool UserInterface::ClickedOnUI(engine::Vec2 fingerPosition) {
    for (const engine::RaycastResult& hit :
         engine::EventSystem::current()->RaycastAll(fingerPosition))
        if ((hit.gameObject->layer() & layers::kUI) == layers::kUI) return true;
    return false;
}

}  // namespace game
