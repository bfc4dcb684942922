#pragma once
// Builds a scene's root objects switched off, so they can be wired to each other first, and then
// switches them on in the order they were made: each behaviour's creation step finds what it
// needs.
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class SceneBuilder {
public:
    // A root object, switched off until Activate.
    engine::GameObject& Root(const char* name) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.SetActive(false);
        order_.push_back(&o);
        return o;
    }
    // A root object left off when the scene starts (the forms other than the cube).
    engine::GameObject& Dormant(const char* name) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.SetActive(false);
        return o;
    }
    void Activate() {
        for (engine::GameObject* o : order_) o->SetActive(true);
    }

private:
    std::vector<engine::GameObject*> order_;
};

}  // namespace game
