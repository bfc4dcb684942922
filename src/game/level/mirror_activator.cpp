#include "game/level/mirror_activator.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/form_controller.h"
#include "game/characters/ufo_controller.h"
#include "game/level/portal_detector.h"

namespace game {

void MirrorActivator::Awake() {
    _mirrorPortal = {PortalDetector::OnMirrorPortalActivatedDeactivated, this,
                     &MirrorActivator::OnMirrorPortal};
}

void MirrorActivator::OnMirrorPortal(engine::Vec3 p) {
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    const auto* form = GetComponent<FormController>();
    if (!characters || !form || form->Form() != characters->GetActiveCharacter()) return;
    const engine::Vec3 at = transform().position();
    if (auto* ufo = GetComponent<UFOController>()) ufo->SetDefaultLocation({p.x, at.y, at.z});
    transform().setPosition({p.x, at.y, at.z});
    if (_mainCamera) {
        engine::Transform& camera = _mainCamera->transform();
        const engine::Vec3 c = camera.position();
        camera.setPosition({p.x, c.y, c.z});
    }
}

}  // namespace game
