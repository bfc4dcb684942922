/*
 * Handles the mirror portal event by copying the portal's x to the active form and to the camera,
 * leaving their y and z alone.
 */
#include "game/level/mirror_activator.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/characters/form_controller.h"
#include "game/level/portal_detector.h"

namespace game {

void MirrorActivator::Awake() {
    _mirrorPortal = {PortalDetector::OnMirrorPortalActivatedDeactivated, this,
                     &MirrorActivator::OnMirrorPortal};
}

void MirrorActivator::OnMirrorPortal(engine::Vec3 p) {
    const auto* form = GetComponent<FormController>();
    // The event reaches each character object that carries this behaviour, so a form that is not
    // in play drops out here and keeps its place.
    if (!form || !form->IsActiveForm()) return;
    const engine::Vec3 at = transform().position();
    transform().setPosition({p.x, at.y, at.z});
    if (_mainCamera) {
        engine::Transform& camera = _mainCamera->transform();
        const engine::Vec3 c = camera.position();
        camera.setPosition({p.x, c.y, c.z});
    }
}

}  // namespace game
