/*
 * Moves its object along x to the character's place and leaves y and z as they are. Without a
 * spawn point it stays put.
 */
#include "game/progress/level_progress_reference.h"

#include "engine/core/game_object.h"
#include "game/state/spawn_point.h"

namespace game {

void LevelProgressReference::LateUpdate() {
    const SpawnPoint* spawn = SpawnPoint::Instance();
    if (!spawn) return;
    const float x = spawn->IsFirstAttempt() ? spawn->GoalXPosition() : spawn->GetSpawnPosition().x;
    const engine::Vec3 p = transform().position();
    if (p.x != x) transform().setPosition({x, p.y, p.z});
}

}  // namespace game
