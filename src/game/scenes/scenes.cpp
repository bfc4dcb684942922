#include "game/scenes/scenes.h"

#include "engine/core/engine.h"

namespace game {

void RegisterScenes() {
    engine::SceneManager& scenes = engine::Engine::Get().scenes();
    scenes.Register(kMenuScene, "Menu", [] {
        BuildPersistentObjects();
        BuildMenuScene();
    });
    scenes.Register(kLevelScene, "Level", [] { BuildLevelScene(); });
}

}  // namespace game
