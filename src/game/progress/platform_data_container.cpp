/*
 * Looks up two tagged objects once, in Start, and keeps their pointers for later readers. The text
 * is sought under this object and the checkpoint under the activated level, so a missing level
 * affects only the checkpoint.
 */
#include "game/progress/platform_data_container.h"

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/state/spawn_point.h"

namespace game {

void PlatformDataContainer::Start() {
    if (engine::GameObject* text = gameObject().FindChildWithTag(_attemptTag))
        _attemptText = text->GetComponent<engine::TextMesh>();
    SpawnPoint* spawn = SpawnPoint::Instance();
    engine::Transform* level = spawn ? spawn->LevelActivated() : nullptr;
    if (!level) return;
    if (engine::GameObject* checkpoint = level->gameObject().FindChildWithTag(_checkpointTag))
        _endCheckpoint = &checkpoint->transform();
}

}  // namespace game
