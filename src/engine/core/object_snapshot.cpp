/*
 * Copies an object's state out and puts it back, touching the switch and parent only where they
 * differ.
 */
#include "engine/core/object_snapshot.h"

#include "engine/core/game_object.h"
#include "engine/core/motion_interpolation.h"

namespace engine {

ObjectState ObjectState::Of(const GameObject& object) {
    const Transform& t = object.transform();
    ObjectState s{object.parent(), object.activeSelf(), t.localPosition(), t.localRotation(),
                  t.localScale()};
    s.tracked = MotionInterpolation::PreviousPose(t, s.previousPosition, s.previousRotation);
    return s;
}

void ObjectState::ApplySwitch(GameObject& object) const {
    if (object.activeSelf() != active) object.SetActive(active);
}

void ObjectState::ApplyPose(GameObject& object) const {
    // The parent comes first, since the local pose is relative to it.
    if (object.parent() != parent) object.SetParent(parent, false);
    Transform& t = object.transform();
    t.RestoreLocalPose(position, rotation, scale);
    // Has no effect if the transform is not tracked at this point, so ApplySwitch should come
    // before.
    if (tracked) MotionInterpolation::SetPreviousPose(t, previousPosition, previousRotation);
}

}  // namespace engine
