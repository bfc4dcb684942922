/*
 * Keeps scene builders by build index and swaps scenes: LoadScene only notes the index, FlushLoad
 * carries it out later, and LoadSceneNow unloads, builds and raises the events.
 */
#include "engine/core/scene_manager.h"

#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    builders_[buildIndex] = {std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Has(buildIndex))
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
    pending_ = buildIndex;
}

void SceneManager::FlushLoad() {
    if (pending_ < 0) return;
    const int index = pending_;
    // Cleared before loading, so a LoadScene called while the new scene is built stays pending for
    // the next flush.
    pending_ = -1;
    LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(int buildIndex) {
    auto it = builders_.find(buildIndex);
    if (it == builders_.end())
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
    Engine& engine = Engine::Get();
    World& world = engine.world();
    world.UnloadScene();
    engine.OnSceneUnloaded();
    const Scene previous = active_;
    // Set before build(), so code run there already sees the new scene as active.
    active_ = {buildIndex, it->second.name};
    world.activeSceneIndex = buildIndex;
    it->second.build();
    activeSceneChanged.Raise(previous, active_);
    sceneLoaded.Raise(active_, LoadSceneMode::Single);
}

}  // namespace engine
