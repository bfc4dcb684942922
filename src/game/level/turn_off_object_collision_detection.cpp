/*
 * Raises the event before disabling the trigger's box, so listeners run while it is still armed; a
 * tagged object without a TurnOffObjectModifier raises the event but is not disarmed.
 */
#include "game/level/turn_off_object_collision_detection.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/common/tags.h"
#include "game/level/turn_off_object_modifier.h"

namespace game {

void TurnOffObjectCollisionDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(tags::kTurnOff)) return;
    if (!PlayerCollidedWithTurnOff.empty()) PlayerCollidedWithTurnOff.Raise();
    if (auto* modifier = other.gameObject().GetComponent<TurnOffObjectModifier>())
        modifier->EnableDisableBoxCollider(false);
}

}  // namespace game
