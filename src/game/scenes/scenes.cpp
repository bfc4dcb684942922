#include "game/scenes/scenes.h"

#include "engine/core/engine.h"

namespace game {

void RegisterScenes() {
    engine::Engine::Get().scenes().Register(0, "Menu", BuildMenuScene);
}

}  // namespace game
