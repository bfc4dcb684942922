#include "game/level/portal_detector.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/form_controller.h"
#include "game/characters/ship_controller.h"
#include "game/characters/ufo_controller.h"
#include "game/level/portal.h"
#include "game/level/portal_controller.h"
#include "game/level/speed_portal.h"
#include "game/state/level_manager.h"
#include "game/state/spawn_point.h"

namespace game {

void PortalDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.isTrigger()) return;
    engine::GameObject& portal = other.gameObject();
    const std::string& tag = other.tag();
    const auto is = [&](std::string_view t) { return tag == t; };
    const bool known = is(_portalDeactivated) || is(_gravityActivated) || is(_mirrorActivated) ||
                       is(_mirrorDeactivated) || is(_sizeActivated) || is(_sizeDeactivated) ||
                       is(_speedActivated) || is(_characterDeactivated) || is(_shipActivated) ||
                       is(_ballActivated) || is(_ufoActivated);
    if (!known) return;
    OnPortalPassed.Raise(tag, portal);

    const bool size = is(_sizeActivated) || is(_sizeDeactivated);
    const bool mirror = is(_mirrorActivated) || is(_mirrorDeactivated);
    if (size || mirror || is(_portalDeactivated) || is(_gravityActivated)) {
        const LevelManager* level = LevelManager::Instance();
        const bool wasMirrored = level && level->GetLevelState() == LevelState::Mirrored;
        const LevelState next = is(_gravityActivated)  ? LevelState::Gravity
                                : is(_mirrorActivated) ? LevelState::Mirrored
                                : is(_sizeActivated)   ? LevelState::Size
                                                       : LevelState::Forward;
        Fire(portal);
        SetLevelState(next);
        // The level turns round at a mirror portal, and also when another portal ends the
        // mirrored state: the camera and the character go round with it then too, or the level
        // would lurch away by twice the portal's distance from its start.
        const bool turned = mirror || (wasMirrored && next != LevelState::Mirrored);
        if (turned) OnMirrorPortalActivatedDeactivated.Raise(portal.transform().position());
        if (!size || turned) Recentre();
        if (size) Resize(is(_sizeActivated));
    } else if (is(_speedActivated)) {
        if (const auto* speed = portal.GetComponent<SpeedPortal>())
            OnSpeedChanged.Raise(speed->GetPlatformSpeed());
    } else {
        const Character next = is(_shipActivated)   ? Character::Ship
                               : is(_ballActivated) ? Character::Ball
                               : is(_ufoActivated)  ? Character::UFO
                                                    : Character::Cube;
        ChangeForm(next, portal);
    }
}

void PortalDetector::Fire(engine::GameObject& portal) {
    if (auto* p = portal.GetComponent<Portal>()) {
        p->DisableCollider();
        p->PlayEffect();
    }
}

void PortalDetector::SetLevelState(LevelState state) {
    PortalController* controller = PortalController::Instance();
    if (!controller) return;
    if (state == LevelState::Forward)
        controller->DeactivatePortal();
    else
        controller->ActivatePortal(state);
}

void PortalDetector::Recentre() {
    SpawnPoint* spawn = SpawnPoint::Instance();
    if (!spawn) return;
    spawn->CalculateSpawnPosition(0);
    transform().setPosition(spawn->GetSpawnPosition());
}

void PortalDetector::Resize(bool shrink) {
    auto* form = GetComponent<FormController>();
    if (!form || !form->IsActiveForm()) return;
    if (shrink)
        form->SetCanShrinkDown(true);
    else
        form->SetCanShrinkUp(true);
}

// A form switched on places itself at the spawn point, which is first put at the portal's
// height. Exactly one form is left on (with the cube as the pilot of a ship or a UFO): a vehicle
// or the ball that is left goes off first, taking its released pilot along when the ball comes.
void PortalDetector::ChangeForm(Character next, engine::GameObject& portal) {
    ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    if (SpawnPoint* spawn = SpawnPoint::Instance())
        spawn->CalculateSpawnPosition(portal.transform().position().y);
    Fire(portal);
    if (!characters) return;
    const Character previous = characters->GetActiveCharacter();
    // A portal of the form already in play changes nothing: switching the previous form off
    // would leave no form on.
    if (previous == next) return;
    switch (next) {
        case Character::Cube:
            characters->ChangeActiveCharacter(Character::Cube);
            characters->DisablePreviousCharacter(previous);
            if (previous == Character::UFO)
                if (auto* ufo = GetComponent<UFOController>()) ufo->DetachCubeFromUFO();
            if (previous == Character::Ship)
                if (auto* ship = GetComponent<ShipController>()) ship->DetachCubeFromJet();
            break;
        case Character::Ball:
            characters->ChangeActiveCharacter(Character::Ball);
            characters->DisablePreviousCharacter(previous);
            if (previous != Character::Cube) characters->DisablePreviousCharacter(Character::Cube);
            break;
        case Character::Ship:
        case Character::UFO:
            if (previous != Character::Cube) {
                characters->DisablePreviousCharacter(previous);
                // The pilot comes back (from its place at the spawn point) before it is seated.
                characters->ChangeActiveCharacter(Character::Cube);
            }
            characters->ChangeActiveCharacter(next);
            break;
    }
}

}  // namespace game
