// The transform conveniences of Tweens: each is a getter/setter tween on the transform.
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace engine {

// `end` is in world coordinates. Its type also selects the Vec3 value kind in To.
Tween Tweens::Move(Transform& t, Vec3 end, float duration) {
    return To(t, &Transform::position, &Transform::setPosition, end, duration);
}

// Makes a Float tween on component 0, so only x is captured and blended.
Tween Tweens::MoveX(Transform& t, float end, float duration) {
    return ToAxis(t, &Transform::position, &Transform::setPosition, 0, end, duration);
}

Tween Tweens::MoveY(Transform& t, float end, float duration) {
    return ToAxis(t, &Transform::position, &Transform::setPosition, 1, end, duration);
}

Tween Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
    return To(t, &Transform::localPosition, &Transform::setLocalPosition, end, duration);
}

Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return ToAxis(t, &Transform::localPosition, &Transform::setLocalPosition, 0, end, duration);
}

Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return ToAxis(t, &Transform::localPosition, &Transform::setLocalPosition, 1, end, duration);
}

Tween Tweens::Scale(Transform& t, Vec3 end, float duration) {
    return To(t, &Transform::localScale, &Transform::setLocalScale, end, duration);
}

// `punch` is added to the local scale, not multiplied: from 2 with a punch of 0.5 and no vibrato
// the scale peaks at 2.5 and ends back at 2.
Tween Tweens::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, &Transform::localScale, &Transform::setLocalScale, punch, duration, vibrato,
                 elasticity);
}

// Blends the three angles independently as a Vec3, unlike the quaternion tweens, which turn along
// one arc.
Tween Tweens::RotateEuler(Transform& t, Vec3 end, float duration, RotateMode mode, bool local) {
    Tween tween =
        local ? To(t, &Transform::localEulerAngles, &Transform::setLocalEulerAngles, end, duration)
              : To(t, &Transform::eulerAngles, &Transform::setEulerAngles, end, duration);
    // The slot was just created, so its index can be used directly. Capture reads the flag when
    // the tween starts: from 350 to 10 it heads for 370 if set, and turns back through 340 degrees
    // if not. A relative tween ignores it, as Capture tests `relative` first.
    slots_[tween.id().index].wrapDegrees = mode == RotateMode::Shortest;
    return tween;
}

// Component 2 is z. With a single Float channel, the shortest-turn wrap applies to that angle
// alone.
Tween Tweens::RotateEulerZ(Transform& t, float end, float duration, RotateMode mode, bool local) {
    Tween tween =
        local ? ToAxis(t, &Transform::localEulerAngles, &Transform::setLocalEulerAngles, 2, end,
                       duration)
              : ToAxis(t, &Transform::eulerAngles, &Transform::setEulerAngles, 2, end, duration);
    slots_[tween.id().index].wrapDegrees = mode == RotateMode::Shortest;
    return tween;
}

Tween Tweens::Rotate(Transform& t, Vec3 endDegrees, float duration, RotateMode mode) {
    return RotateEuler(t, endDegrees, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform& t, Vec3 endDegrees, float duration, RotateMode mode) {
    return RotateEuler(t, endDegrees, duration, mode, true);
}

Tween Tweens::RotateZ(Transform& t, float endDegrees, float duration, RotateMode mode) {
    return RotateEulerZ(t, endDegrees, duration, mode, false);
}

Tween Tweens::LocalRotateZ(Transform& t, float endDegrees, float duration, RotateMode mode) {
    return RotateEulerZ(t, endDegrees, duration, mode, true);
}

// Needs no wrap flag: Blend uses glm::slerp for this kind, which takes the shorter arc by itself.
Tween Tweens::RotateQuat(Transform& t, Quat end, float duration) {
    return To(t, &Transform::rotation, &Transform::setRotation, end, duration);
}

Tween Tweens::LocalRotateQuat(Transform& t, Quat end, float duration) {
    return To(t, &Transform::localRotation, &Transform::setLocalRotation, end, duration);
}

}  // namespace engine
