#pragma once
// What a tween animates: a behaviour, an object or an object's transform. The tween holds it
// through a Ref, so when the target is destroyed the tween ends quietly instead of writing into
// freed memory.
#include "engine/core/game_object.h"

namespace engine {

class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(GameObject& object) : object_(&object), id_(&object) {}
    TweenTarget(Transform& transform) : object_(&transform.gameObject()), id_(&transform) {}
    TweenTarget(Behaviour& behaviour) : behaviour_(&behaviour), id_(&behaviour) {}

    bool alive() const { return behaviour_ ? behaviour_.alive() : object_.alive(); }
    // Identity used by Tweens::KillTweensOf: the address of what was passed in.
    const void* id() const { return id_; }

private:
    Ref<GameObject> object_;
    Ref<Behaviour> behaviour_;
    const void* id_ = nullptr;
};

}  // namespace engine
