/*
 * Each frame eases the object's scale towards full size or a third of it, depending on where the
 * object sits across the main camera's view, and switches the renderer to match.
 */
#include "game/level/object_visibility.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void ObjectVisibility::Awake() {
    _camera = engine::Camera::main();
    _renderer = GetComponent<engine::SpriteRenderer>();
    _originalScale = transform().localScale();
    _modifiedScale = _originalScale / 3.0f;
}

void ObjectVisibility::Update() {
    if (!_camera || !_renderer) return;
    const float x = _camera->WorldToViewportPoint(transform().position()).x;
    const bool visible = x >= 0.125f && x <= 0.925f;
    const engine::Vec3 target = visible ? _originalScale : _modifiedScale;
    const engine::Vec3 s = transform().localScale();
    const bool there = glm::distance(s, target) <= 0.001f;
    if (!there) {
        // Covers a share of the remaining gap, 0.15 for a 1/60 s frame; the clamp keeps a long
        // frame from overshooting the target.
        const float t = std::clamp(engine::Time::deltaTime() * speed, 0.0f, 1.0f);
        transform().setLocalScale(s + (target - s) * t);
    }
    if (visible && !_renderer->enabled()) _renderer->setEnabled(true);
    // Waits until the shrinking is done, so that it can be seen.
    if (!visible && there && _renderer->enabled()) _renderer->setEnabled(false);
}

}  // namespace game
