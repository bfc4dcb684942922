#pragma once
// Owns the root objects and drives the behaviour lifecycle: creation, switching on and off, the
// update lists in execution order, and removal at the end of the frame.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Roots of the active scene and persistent roots, depth first, active ones only.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // First active object with this tag.
    GameObject* FindWithTag(std::string_view tag) const;

    // Lifecycle phases, called by the frame loop.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroys();

    void Destroy(GameObject& object);
    void Destroy(Behaviour& behaviour);
    // Destroys every root that does not survive scene loads, at once.
    void UnloadScene();
    // Destroys everything at once.
    void Clear();
    // Ownership across a removal: the objects that go together (a scene that unloads, the objects
    // destroyed in one frame, everything at exit) are all switched off and told they go
    // (OnDisable, OnDestroy) before any of them is freed, so a behaviour may keep plain pointers
    // to components of its own scene and use them in those hooks. A pointer that must outlive
    // its target (into another scene, from an object that survives loads, or to an object
    // destroyed while its holder lives on) is a Ref<T>.

    std::size_t liveBehaviourCount() const { return live_.size() - tombstones_; }

    // Internal, used by GameObject.
    void AttachRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject& root);
    // Adds a root without running activation (the caller refreshes it).
    void AddRootQuietly(std::unique_ptr<GameObject> root);
    void OnAttached(Behaviour& b);
    void RefreshActive(GameObject& o, bool parentActive);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    std::uint64_t NextOrder() { return ++order_; }
    int activeSceneIndex = 0;

private:
    struct Slot {
        int executionOrder;
        std::uint64_t order;
        Behaviour* b;
    };
    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    // Calls `f` on every live, started behaviour whose hook `empty` does not mark as left empty.
    template <class F>
    void ForEachLive(bool Behaviour::*empty, F&& f);
    void Compact();
    void DestroyNow(GameObject& o);
    // Releases every object of `objects` still alive, then frees them.
    void DestroyAllNow(const std::vector<GameObject*>& objects);
    // Takes an object already released out of the tree and frees it.
    void Free(GameObject& o);
    void DestroyBehaviourNow(Behaviour& b);
    void ReleaseObject(GameObject& o);
    // Sets the new active state of `o` and below, listing each object that changed.
    static void MarkActive(GameObject& o, bool parentActive,
                           std::vector<std::pair<GameObject*, bool>>& changed);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Slot> live_;  // sorted by (executionOrder, order); null b = tombstone
    std::size_t tombstones_ = 0;
    int iterating_ = 0;
    std::vector<Behaviour*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Behaviour*> pendingDestroyBehaviours_;
    std::uint64_t order_ = 0;
};

template <class T>
T* World::FindObjectOfType() const {
    for (auto& r : roots_)
        if (T* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& r : roots_) {
        auto v = r->GetComponentsInChildren<T>();
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

}  // namespace engine
