/*
 * Builds portals from level entries and runs them in play. Two tables turn the name in an entry
 * into a trigger tag, a colour and a sign; the builders look up the row, make the gate, sign and
 * burst, and hand the trigger and burst to a Portal component. When a character passes,
 * PortalDetector acts on the tag and calls the component to disarm the trigger and play the burst.
 * The trigger's enabled flag is the only record that a portal has fired, so switching the object
 * on and restoring a snapshot both work by setting it.
 */
#include "game/level/portal.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/particle_system.h"
#include "game/level/portal_detector.h"
#include "game/level/portal_look.h"
#include "game/level/prefab_registry.h"

namespace game {

// PortalDetector calls this before it applies the change. The trigger then stays off until the
// object is switched on again or a snapshot taken while it was armed is restored.
void Portal::DisableCollider() {
    if (_boxCollider2D) _boxCollider2D->setEnabled(false);
}

void Portal::PlayEffect() {
    if (!_effect) return;
    _effect->Stop(true);
    _effect->Play();
}

void Portal::OnEnable() {
    if (_boxCollider2D) _boxCollider2D->setEnabled(true);
}

void Portal::OnDisable() {
    if (_boxCollider2D) _boxCollider2D->setEnabled(false);
}

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

// One row of the tables below. The name is what a level entry must spell exactly, the tag is what
// PortalDetector tests. They are equal for state portals but differ for forms: "Cube" leads to
// _characterDeactivated.
struct Kind {
    std::string_view name;  // the tag, or the form
    std::string_view tag;
    Color colour;
    ShapeKind sign;
    Vec2 signSize;
    float signDegrees;
};

// The portals that change the level state, by tag; each sign hints at what it does.
constexpr std::array<Kind, 6> kStatePortals{{
    {PortalDetector::_portalDeactivated,
     PortalDetector::_portalDeactivated,
     Color(0.92f, 0.96f, 1),
     ShapeKind::Circle,
     {0.45f, 0.45f},
     0},
    {PortalDetector::_gravityActivated,
     PortalDetector::_gravityActivated,
     Color(1, 0.85f, 0.1f),
     ShapeKind::Triangle,
     {0.6f, 0.6f},
     180},
    {PortalDetector::_mirrorActivated,
     PortalDetector::_mirrorActivated,
     Color(1, 0.55f, 0.1f),
     ShapeKind::Triangle,
     {0.6f, 0.6f},
     90},
    {PortalDetector::_mirrorDeactivated,
     PortalDetector::_mirrorDeactivated,
     Color(0.2f, 0.6f, 1),
     ShapeKind::Triangle,
     {0.6f, 0.6f},
     -90},
    {PortalDetector::_sizeActivated,
     PortalDetector::_sizeActivated,
     Color(1, 0.3f, 0.8f),
     ShapeKind::Rectangle,
     {0.25f, 0.25f},
     0},
    {PortalDetector::_sizeDeactivated,
     PortalDetector::_sizeDeactivated,
     Color(0.3f, 1, 0.4f),
     ShapeKind::Rectangle,
     {0.6f, 0.6f},
     0},
}};

// The portals that change the form, by form; each sign is the form's outline.
constexpr std::array<Kind, 4> kFormPortals{{
    {"Cube",
     PortalDetector::_characterDeactivated,
     Color(0.3f, 0.95f, 1),
     ShapeKind::Rectangle,
     {0.5f, 0.5f},
     0},
    {"Ship",
     PortalDetector::_shipActivated,
     Color(1, 0.35f, 0.9f),
     ShapeKind::Triangle,
     {0.45f, 0.7f},
     -90},
    {"Ball",
     PortalDetector::_ballActivated,
     Color(1, 0.3f, 0.3f),
     ShapeKind::Circle,
     {0.6f, 0.6f},
     0},
    {"UFO",
     PortalDetector::_ufoActivated,
     Color(0.7f, 0.45f, 1),
     ShapeKind::Circle,
     {0.7f, 0.35f},
     0},
}};

// The kind the entry's (required) `field` names; `unknown` (and `hint`) say what is wrong
// otherwise.
template <std::size_t N>
const Kind& Find(const std::array<Kind, N>& kinds, const engine::JsonField& entry,
                 std::string_view field, std::string_view unknown, std::string_view hint = "") {
    // The returned row lives in a constexpr table, so the reference stays valid after the call.
    const engine::JsonField f = entry[field];
    const std::string name = f.Text();
    std::vector<std::string_view> known;
    for (const Kind& k : kinds) {
        if (k.name == name) return k;
        known.push_back(k.name);
    }
    // Reached only after the whole table has been tried, so the list of known names is complete: a
    // form "Wave" reports Cube, Ship, Ball and UFO as known. No return follows, so Fail must not
    // come back.
    f.Fail(fmt::format("{} \"{}\" (known: {}){}", unknown, name, fmt::join(known, ", "), hint));
}

void BuildPortal(engine::GameObject& object, const Kind& kind) {
    // The gate comes first because the Portal component below needs its trigger; Portal looks
    // nothing up itself and works only with the two pointers it is given.
    engine::BoxCollider2D& trigger = BuildPortalGate(object, kind.tag, kind.colour);
    AddPortalSign(object, kind.sign, kind.signSize, kind.signDegrees, {0, 0}, kind.colour);
    object.AddComponent<Portal>(&trigger, &AddPortalBurst(object, kind.colour));
}

void BuildStatePortal(engine::GameObject& object, const engine::JsonField& entry) {
    BuildPortal(object, Find(kStatePortals, entry, "tag", "unknown portal tag",
                             "; form portals are \"form_portal\" with a \"form\", speed portals "
                             "\"speed_portal\" with a \"speed\""));
}

void BuildFormPortal(engine::GameObject& object, const engine::JsonField& entry) {
    BuildPortal(object, Find(kFormPortals, entry, "form", "no character object for the form"));
}

const PrefabRegistration kPortal{"portal", PrefabPlacement::Section, BuildStatePortal, {"tag"}};
const PrefabRegistration kFormPortal{
    "form_portal", PrefabPlacement::Section, BuildFormPortal, {"form"}};

}  // namespace

void Portal::Awake() {
    _playState.Register(*this);
}

void Portal::CaptureState(engine::SnapshotWriter& out) const {
    const engine::BoxCollider2D* trigger = _boxCollider2D;
    // One bool is written in every case, false when there is no trigger, so that RestoreState can
    // read one unconditionally.
    out.Put(trigger && trigger->enabled());
}

void Portal::RestoreState(engine::SnapshotReader& in) {
    // Read before any check, so the reader moves past this portal's value even when it is not
    // applied and the next part starts at its own data.
    const bool armed = in.Get<bool>();
    engine::BoxCollider2D* trigger = _boxCollider2D;
    // A section that is off arms its triggers when it comes on again.
    if (!in.failed() && trigger && gameObject().activeInHierarchy()) trigger->setEnabled(armed);
}

}  // namespace game
