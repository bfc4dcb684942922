/*
 * Sorts what the character touches into crashes, the end checkpoint and coins. Solid contacts are
 * judged by tag and, on ground, by the contact normal; a crash goes through CallGameOver, which
 * plays the sound, raises the event and then tells AttemptEnd. Trigger contacts never end the
 * attempt here.
 */
#include "game/characters/character_collision_detection.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/characters/active_character_manager.h"
#include "game/common/tags.h"
#include "game/progress/coin_manager.h"
#include "game/progress/coin_tracker.h"
#include "game/state/attempt_end.h"
#include "game/state/level_manager.h"
#include "game/state/sound_manager.h"

namespace game {

void CharacterCollisionDetection::CallGameOver() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(3);
    OnCrashDecided.Raise();
    if (AttemptEnd* end = AttemptEnd::Instance()) end->GameLostHappened();
}

void CharacterCollisionDetection::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::Collider2D& other = *collision.collider;
    if (other.CompareTag(tags::kObstacle)) CallGameOver();
    if (!other.CompareTag(tags::kPlatform) && !other.CompareTag(tags::kTerrain) &&
        !other.CompareTag(tags::kExtraTerrain))
        return;
    // Only the first contact of the collision is judged.
    const engine::Vec2 n = collision.GetContact(0).normal;
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    const bool cube = characters && characters->GetActiveCharacter() == Character::Cube;
    const LevelManager* level = LevelManager::Instance();
    const bool gravity = level && level->GetLevelState() == LevelState::Gravity;
    // A floor gives a normal near (0, 1): harmless in normal gravity, but a crash for the cube in
    // the gravity state, where it lands on ceilings instead. Normals near (-1, 0) or (1, 0) are
    // walls and stop any form.
    if ((cube && !gravity && n.y <= -0.5f) || (cube && gravity && n.y >= 0.5f) || n.x <= -0.95f ||
        n.x >= 0.95f)
        CallGameOver();
}

void CharacterCollisionDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.isTrigger()) return;
    if (other.CompareTag(tags::kEndCheckpoint)) OnEnteredCheckpoint.Raise();
    if (other.CompareTag(tags::kCoin)) {
        CoinManager* coin = other.GetComponent<CoinManager>();
        if (!coin) return;
        coin->AnimateCoinOnCollect();
        coin->DisableCollider();
        if (CoinTracker* tracker = CoinTracker::Instance())
            tracker->IncrementCoins(coin->Collected() != 0);
    }
}

}  // namespace game
