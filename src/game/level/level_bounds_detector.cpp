/*
 * Compares the active character's height with the measured layout and, when it lies outside, ends
 * the attempt through the character's CharacterCollisionDetection. Without a running game or an
 * active character it does nothing.
 */
#include "game/level/level_bounds_detector.h"

#include "engine/core/game_object.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_collision_detection.h"
#include "game/state/game_manager.h"

namespace game {

void LevelBoundsDetector::FixedUpdate() {
    const GameManager* game = GameManager::Instance();
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    if (!game || game->GetGameState() != GameState::Running || !characters) return;
    engine::GameObject* character = characters->GetActiveCharacterInstance();
    if (!character || !character->activeInHierarchy()) return;
    // The level root moves along x only, so the level's heights are world heights.
    const float y = character->transform().position().y - transform().position().y;
    // With solids from -1 to 6, heights from -11 to 56 pass.
    if (_layout.HoldsHeight(y)) return;
    if (auto* detection = character->GetComponent<CharacterCollisionDetection>())
        detection->CallGameOver();
}

}  // namespace game
