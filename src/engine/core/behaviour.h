#pragma once
// Everything attached to an object is a Behaviour: game scripts as well as the engine's own
// colliders, bodies, sprites and UI elements. The engine calls the typed hooks below; see
// World for the exact order.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class CloneMap;

class Behaviour {
public:
    Behaviour() = default;
    // Copies carry the configuration (the enabled flag and whatever the subclass copies), never the
    // engine's bookkeeping: a copy starts unattached, not awake, not started.
    Behaviour(const Behaviour& other) : enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Switching a behaviour off calls OnDisable and takes it out of every update list.
    void setEnabled(bool enabled);
    // Active in the hierarchy and enabled: the state in which hooks are called.
    bool isActiveAndEnabled() const { return live_; }

    // Behaviours with a lower order run first in every update list; same order, creation order.
    virtual int executionOrder() const { return 0; }

    // Once, when the object is first active in the hierarchy.
    virtual void Awake() {}
    // Whenever the behaviour becomes active and enabled.
    virtual void OnEnable() {}
    // Whenever it stops being active and enabled.
    virtual void OnDisable() {}
    // Once, before the first physics step or frame that follows creation, while enabled.
    virtual void Start() {}
    // Every physics step (0.02 s of game time). Left empty, the first call says so and the world
    // calls it no more (most behaviours have no use for one or two of these three).
    virtual void FixedUpdate() { emptyFixedUpdate_ = true; }
    // Every frame (left empty, called once).
    virtual void Update() { emptyUpdate_ = true; }
    // Every frame, after all updates, sequences and tweens (left empty, called once).
    virtual void LateUpdate() { emptyLateUpdate_ = true; }
    // At the end of the frame in which the object (or this behaviour) was destroyed.
    virtual void OnDestroy() {}

    // A trigger collider started overlapping a collider of this object (or of its body).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // A trigger overlap ended.
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // A solid contact began.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    // After Instantiate copied this behaviour: point references into the template tree at the
    // corresponding objects of the copy.
    virtual void OnCloned(const CloneMap& /*map*/) {}

    // Starts a timed sequence owned by this behaviour. Its first step runs inside this call. The
    // sequence stops when the object is switched off or destroyed, or through the handle.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    template <class T>
    T* GetComponent() const;

    // Lifetime token for Ref<T>: expires when this behaviour is freed, which can happen before
    // its object goes (Destroy of the behaviour alone).
    std::weak_ptr<void> lifetime() const { return life_; }

private:
    friend class GameObject;
    friend class World;
    friend GameObject& Instantiate(const GameObject& original, GameObject* parent);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;              // OnEnable called and not yet OnDisable
    bool destroyed_ = false;         // OnDestroy called or pending
    bool emptyFixedUpdate_ = false;  // the hooks this behaviour's type leaves empty, once called
    bool emptyUpdate_ = false;
    bool emptyLateUpdate_ = false;
    std::uint64_t order_ = 0;  // creation sequence number
    using Cloner = std::unique_ptr<Behaviour> (*)(const Behaviour&);
    Cloner cloner_ = nullptr;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// Maps objects and behaviours of a template tree to their copies during Instantiate.
class CloneMap {
public:
    void Add(const void* original, void* copy) { map_[original] = copy; }
    // The copy of `original`, or `original` itself when it lies outside the copied tree.
    template <class T>
    T* operator()(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

}  // namespace engine

// Behaviour::GetComponent is defined in game_object.h.
