#include "game/core/user_interface.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace game {

bool UserInterface::ClickedOnUI(engine::Vec2 fingerPosition) {
    constexpr int kUILayerBits = 5;
    for (const engine::RaycastResult& hit :
         engine::EventSystem::current()->RaycastAll(fingerPosition))
        if ((hit.gameObject->layer() & kUILayerBits) == kUILayerBits) return true;
    return false;
}

}  // namespace game
