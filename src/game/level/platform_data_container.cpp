/*
 * Looks up by tag the attempt text under this object and the end checkpoint under the level the
 * spawn manager reports as activated; with no such level the checkpoint is left as it was.
 */
#include "game/level/platform_data_container.h"

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/flow/spawn_manager.h"

namespace game {

void PlatformDataContainer::Start() {
    if (engine::GameObject* text = gameObject().FindChildWithTag(_attemptTag))
        _attemptText = text->GetComponent<engine::TextMesh>();
    SpawnManager* spawn = SpawnManager::Instance();
    engine::Transform* level = spawn ? spawn->LevelActivated() : nullptr;
    if (!level) return;
    if (engine::GameObject* checkpoint = level->gameObject().FindChildWithTag(_checkpointTag))
        _endCheckpoint = &checkpoint->transform();
}

}  // namespace game
