#pragma once
// The one registered instance of a behaviour class, reached through its static Instance(). The
// first live instance to register keeps the place; a destroyed one counts as none, so the next
// one to register (the manager of a newly loaded scene) takes over.
//
//   class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
//       void Awake() override { RegisterOrDestroyCopy(*this); ... }
//   };
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

template <class T>
class Singleton {
public:
    // The registered instance; nullptr when none is registered or it has been destroyed.
    static T* Instance() { return instance_.get(); }

protected:
    // Scene singletons: registers `self` unless a live instance is registered. A second one
    // simply stays unregistered. True when `self` is (now) the instance.
    static bool RegisterInstance(T& self) {
        if (!instance_) instance_ = &self;
        return instance_.get() == &self;
    }
    // Behaviours that live for the whole run: as RegisterInstance, but a later copy destroys its
    // own object at the end of the frame, and the log says so. False for that copy.
    static bool RegisterOrDestroyCopy(T& self) {
        if (RegisterInstance(self)) return true;
        Log::Info("'{}' is a second copy of a run-long manager; it destroys its own object",
                  self.gameObject().name());
        Destroy(self.gameObject());
        return false;
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace engine
