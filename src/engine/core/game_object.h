#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform, behaviours and children.
// Objects are owned by their parent, root objects by the World. Pointers to an object stay valid
// until the end of the frame in which it is destroyed, and through the last hooks (OnDisable,
// OnDestroy) of everything that goes with it (World::UnloadScene); keep a Ref<T> to test
// liveness later.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject {
public:
    explicit GameObject(std::string name = "Object");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates a root object in the active scene, active.
    static GameObject& Create(std::string name = "Object");
    // Creates a child of this object, active.
    GameObject& CreateChild(std::string name = "Object");

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers 0..31.
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; behaviours below get OnEnable / OnDisable (and Awake on the
    // first activation).
    void SetActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& child(int index) const { return *children_.at(index); }
    // Moves this object under `parent` (nullptr: to the root of its scene). With
    // `worldPositionStays` the world pose is kept, else the local pose is.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;
    // First direct child with this tag, or nullptr.
    GameObject* FindChildWithTag(std::string_view tag) const;
    // First descendant (depth first, including inactive ones) with this name, or nullptr.
    GameObject* FindDescendant(std::string_view name) const;
    GameObject& root();

    // Behaviours. AddComponent constructs T with `args`; if the object is active, T's Awake and
    // OnEnable run before this returns. The object owns the behaviour.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // Keeps this object's root across scene loads.
    void DontDestroyOnLoad();
    bool persistent() const;
    // Build index of the scene the root belongs to (-1 for objects that survive loads).
    int sceneIndex() const;

    bool destroyed() const { return destroyPending_; }
    // Lifetime token for Ref<T>.
    std::weak_ptr<void> lifetime() const { return life_; }

private:
    friend class World;
    friend class Behaviour;
    friend GameObject& Instantiate(const GameObject& original, GameObject* parent);
    void AttachBehaviour(std::unique_ptr<Behaviour> b, Behaviour::Cloner cloner);
    void AddChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    int sceneIndex_ = 0;  // roots only: build index, -1 = survives loads
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    Transform transform_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// A pointer to a behaviour or object that knows whether its target still exists (freed, or its
// object destroyed).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target) {
        if (target) life_ = target->lifetime();
    }
    T* get() const { return alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    bool alive() const { return target_ && !life_.expired() && !ObjectOf(*target_).destroyed(); }

private:
    static const GameObject& ObjectOf(const T& t) {
        if constexpr (std::is_base_of_v<GameObject, T>)
            return t;
        else
            return t.gameObject();
    }
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

// Deep copy of a template tree (objects and behaviours), placed under `parent` (nullptr: a root
// of the active scene). Behaviours must be copy-constructible; OnCloned lets them remap
// references into the tree. The copy's lifecycle starts when this returns.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
// Destroys the object and its children at the end of the frame.
void Destroy(GameObject& object);
// Destroys one behaviour at the end of the frame.
void Destroy(Behaviour& behaviour);

// ---- templates ----

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    Behaviour::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Behaviour& b) -> std::unique_ptr<Behaviour> {
            return std::make_unique<T>(static_cast<const T&>(b));
        };
    AttachBehaviour(std::move(owned), cloner);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& b : behaviours_)
        if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroyed_) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& c : children_)
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const GameObject& o) -> void {
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (auto& b : o.behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroyed_) out.push_back(t);
        for (auto& c : o.children_) self(self, *c);
    };
    walk(walk, *this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Behaviour::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
