/*
 * Moves the background by its rigid body and relocates tiles in a ring of three as they leave the
 * camera's range. Awake freezes the body until ResumeMovingBackground is called. FixedUpdate
 * watches only the tile at _index, so the others wait their turn, and _position holds the local x
 * for the next one moved.
 */
#include "game/level/inifinite_background_scrolling.h"

#include "engine/core/game_object.h"
#include "engine/core/object_snapshot.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"

namespace game {

using engine::RigidbodyConstraints2D;

void InifiniteBackgroundScrolling::Awake() {
    StopMovingBackground();
    _playState.Register(*this);
}

void InifiniteBackgroundScrolling::CaptureState(engine::SnapshotWriter& out) const {
    engine::WriteObject(out, gameObject());
    if (_rigidbody2D) _rigidbody2D->WriteState(out);
    for (const engine::Transform* tile : _backgrounds)
        out.Put(tile ? tile->localPosition() : engine::Vec3(0));
    out.Put(_index);
    out.Put(_position);
    out.Put(_direction);
}

void InifiniteBackgroundScrolling::RestoreState(engine::SnapshotReader& in) {
    engine::ReadObject(in, gameObject());
    if (_rigidbody2D) _rigidbody2D->ReadState(in);
    for (engine::Transform* tile : _backgrounds) {
        // Taken for empty slots too, since CaptureState writes a zero vector for them; skipping
        // one would shift the values read after it.
        const auto p = in.Get<engine::Vec3>();
        if (tile && !in.failed()) tile->setLocalPosition(p);
    }
    in.Get(_index);
    in.Get(_position);
    in.Get(_direction);
}

void InifiniteBackgroundScrolling::Start() {
    _index = 0;
    _position = 4;
}

void InifiniteBackgroundScrolling::StopMovingBackground() {
    if (_rigidbody2D) _rigidbody2D->setConstraints(RigidbodyConstraints2D::FreezeAll);
}

void InifiniteBackgroundScrolling::ResumeMovingBackground() {
    if (_rigidbody2D)
        _rigidbody2D->setConstraints(RigidbodyConstraints2D::FreezePositionY |
                                     RigidbodyConstraints2D::FreezeRotation);
}

bool InifiniteBackgroundScrolling::IsInCameraBounds(const engine::Camera& camera,
                                                    const engine::Transform& transform) {
    const float x = camera.WorldToViewportPoint(transform.position()).x;
    // Tests the tile's position, not its width: it counts as inside until half a screen past the
    // left edge, at -0.5. A tile right of 1 counts as outside too.
    return x >= -0.5f && x <= 1.0f;
}

void InifiniteBackgroundScrolling::FixedUpdate() {
    if (_rigidbody2D) {
        const engine::Vec2 p = _rigidbody2D->position();
        const float length = glm::length(_direction);
        // (3, 4) becomes (0.6, 0.8), so _speed alone sets the pace; a near-zero direction gives no
        // movement instead of a division by zero.
        const engine::Vec2 direction = length > 0.00001f ? _direction / length : engine::Vec2(0, 0);
        _rigidbody2D->MovePosition(p + direction * _speed * engine::Time::fixedDeltaTime());
    }
    engine::Transform* tile = _backgrounds[_index];
    if (!_camera || !tile || IsInCameraBounds(*_camera, *tile)) return;
    const engine::Vec3 local = tile->localPosition();
    tile->setLocalPosition({static_cast<float>(_position), local.y, local.z});
    _position += 2;
    // Runs 0, 1, 2, 0. From the values set in Start, the first three moved tiles get local x 4, 6
    // and 8.
    _index = _index + 1 > 2 ? 0 : _index + 1;
}

}  // namespace game
