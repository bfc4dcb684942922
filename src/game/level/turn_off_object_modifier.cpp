#include "game/level/turn_off_object_modifier.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "game/common/tags.h"
#include "game/level/level_fields.h"
#include "game/level/prefab_registry.h"

namespace game {

void TurnOffObjectModifier::EnableDisableBoxCollider(bool isUsed) {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->setEnabled(isUsed);
}

void TurnOffObjectModifier::OnEnable() {
    EnableDisableBoxCollider(true);
}

namespace {

// An invisible trigger spanning the whole height of the level: the character cannot miss it.
void BuildTurnOff(engine::GameObject& object, const engine::JsonField& entry) {
    object.setTag(tags::kTurnOff);
    object.AddComponent<engine::BoxCollider2D>(OptionalSize(entry, {0.5f, 60})).setIsTrigger(true);
    object.AddComponent<TurnOffObjectModifier>();
}

const PrefabRegistration kTurnOff{"turn_off", PrefabPlacement::Section, BuildTurnOff, {"size"}};

}  // namespace

engine::BoxCollider2D* TurnOffObjectModifier::Trigger() const {
    return GetComponent<engine::BoxCollider2D>();
}

void TurnOffObjectModifier::Awake() {
    _playState.Register(*this);
}

void TurnOffObjectModifier::CaptureState(engine::SnapshotWriter& out) const {
    const engine::BoxCollider2D* trigger = Trigger();
    out.Put(trigger && trigger->enabled());
}

void TurnOffObjectModifier::RestoreState(engine::SnapshotReader& in) {
    const bool armed = in.Get<bool>();
    engine::BoxCollider2D* trigger = Trigger();
    // A section that is off arms its triggers when it comes on again.
    if (!in.failed() && trigger && gameObject().activeInHierarchy()) trigger->setEnabled(armed);
}

}  // namespace game
