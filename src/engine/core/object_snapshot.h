#pragma once
// What play changes on an object itself: whether it is switched on, its parent, its local pose,
// and the pose it is drawn from between physics steps.
#include "engine/core/math.h"
#include "engine/core/snapshot.h"

namespace engine {

class GameObject;

struct ObjectState {
    GameObject* parent = nullptr;
    bool active = false;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool tracked = false;
    Vec3 previousPosition{0, 0, 0};
    Quat previousRotation{1, 0, 0, 0};

    static ObjectState Of(const GameObject& object);
    // The switch alone (its hooks may move objects about), then the parent and the pose: several
    // objects whose hooks touch each other are switched first, then placed.
    void ApplySwitch(GameObject& object) const;
    void ApplyPose(GameObject& object) const;
};

inline void WriteObject(SnapshotWriter& out, const GameObject& object) {
    out.Put(ObjectState::Of(object));
}
inline void ReadObject(SnapshotReader& in, GameObject& object) {
    const auto state = in.Get<ObjectState>();
    if (in.failed()) return;
    state.ApplySwitch(object);
    state.ApplyPose(object);
}

}  // namespace engine
