/*
 * Builds, searches and rearranges the tree of scene objects. Ownership moves as unique_ptrs
 * between a parent's children_ and the World's roots, with parent_ as the plain back pointer, so
 * the two must change together. Placing an object under a parent ends in RefreshActive, which
 * brings its active state in line with the new place. Instantiate builds its copy outside the
 * world and attaches it only when the whole tree is ready.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children go first so their behaviours still see a living parent.
    children_.clear();
    // transform_ is declared after both lists, so implicit destruction would end it before them;
    // clearing here lets behaviour destructors still use it.
    behaviours_.clear();
}

GameObject& GameObject::Create(std::string name) {
    return Engine::Get().world().CreateRoot(std::move(name));
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *child;
    AddChild(std::move(child));
    return ref;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0..31");
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to inherit from, so it counts as being under an active one.
    Engine::Get().world().RefreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& c = *child;
    c.parent_ = this;
    children_.push_back(std::move(child));
    c.transform_.MarkDirty();
    Engine::Get().world().RefreshActive(c, activeInHierarchy_);
}

// Hands ownership to the caller, or returns null if `child` is not a direct child. The remaining
// siblings keep their order.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Such a link would make a subtree own itself, with no path left from a root.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::invalid_argument("an object cannot become a child of its own subtree");
    // The world pose has to be read while the old parent is still linked, since it depends on the
    // parents above.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    World& world = Engine::Get().world();
    // Between the two lists `self` is the sole owner of this object; it must reach a new list
    // before it goes out of scope.
    std::unique_ptr<GameObject> self =
        parent_ ? parent_->DetachChild(*this) : world.DetachRoot(*this);
    if (parent) {
        self->parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        world.AddRootQuietly(std::move(self));
    }
    transform_.MarkDirty();
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // Dividing out the parent's scale keeps the size: world scale 2 under a parent of scale 4
        // becomes local scale 0.5.
        const Vec3 ps = parent ? parent->transform().lossyScale() : Vec3(1);
        transform_.setLocalScale(worldScale / ps);
    }
    // Runs last, so callbacks triggered by a change of active state see the final parent and pose.
    world.RefreshActive(*this, parent ? parent->activeInHierarchy_ : true);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

GameObject* GameObject::FindChildWithTag(std::string_view tag) const {
    for (auto& c : children_)
        if (c->CompareTag(tag)) return c.get();
    return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (auto& c : children_) {
        // A match deep below the first child wins over a second child that matches directly.
        if (c->name_ == name) return c.get();
        if (GameObject* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void GameObject::AttachBehaviour(std::unique_ptr<Behaviour> b, Behaviour::Cloner cloner) {
    Behaviour& ref = *b;
    // Owner and cloner are set before OnAttached, because Awake and OnEnable may run inside it. A
    // null cloner marks a type that Instantiate refuses to copy.
    ref.owner_ = this;
    ref.cloner_ = cloner;
    behaviours_.push_back(std::move(b));
    Engine::Get().world().OnAttached(ref);
}

void GameObject::DontDestroyOnLoad() {
    // Only the root's index counts, as sceneIndex() climbs to it, so the whole tree persists
    // together.
    root().sceneIndex_ = -1;
}

bool GameObject::persistent() const {
    return sceneIndex() == -1;
}
int GameObject::sceneIndex() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->sceneIndex_;
}

// ---- instantiate / destroy ----

namespace {

// Copies a single object without its behaviours or children, which Instantiate adds. Object and
// transform are mapped separately so that references to either can be remapped.
std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map) {
    auto copy = std::make_unique<GameObject>(src.name());
    copy->setTag(src.tag());
    copy->setLayer(src.layer());
    copy->transform().CopyLocalPose(src.transform());
    map.Add(&src, copy.get());
    map.Add(&src.transform(), &copy->transform());
    return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    World& world = Engine::Get().world();
    CloneMap map;
    // Copy the tree without any lifecycle, then remap, then attach and activate.
    struct Pending {
        GameObject* copy;
        const GameObject* src;
    };
    std::unique_ptr<GameObject> top = CloneTree(original, map);
    std::vector<Pending> todo{{top.get(), &original}};
    std::vector<Behaviour*> copies;
    for (std::size_t i = 0; i < todo.size(); ++i) {
        auto [copy, src] = todo[i];
        for (auto& b : src->behaviours()) {
            if (b->destroyed_) continue;
            // If this throws, `top` frees the partial copy, and the world has not seen any of it.
            if (!b->cloner_)
                throw std::logic_error("Instantiate: a behaviour of '" + src->name() +
                                       "' cannot be copied");
            std::unique_ptr<Behaviour> nb = b->cloner_(*b);
            nb->owner_ = copy;
            nb->cloner_ = b->cloner_;
            nb->order_ = world.NextOrder();
            map.Add(b.get(), nb.get());
            copies.push_back(nb.get());
            copy->behaviours_.push_back(std::move(nb));
        }
        // Written directly instead of through SetActive, which would refresh the state of a tree
        // that is still being built.
        copy->activeSelf_ = src->activeSelf();
        for (auto& c : src->children()) {
            std::unique_ptr<GameObject> cc = CloneTree(*c, map);
            cc->parent_ = copy;
            todo.push_back({cc.get(), c.get()});
            copy->children_.push_back(std::move(cc));
        }
    }
    // Waits until the map is complete, so a behaviour can remap a reference to an object copied
    // after it.
    for (Behaviour* b : copies) b->OnCloned(map);
    GameObject& ref = *top;
    if (parent) {
        top->parent_ = parent;
        parent->children_.push_back(std::move(top));
        ref.transform().MarkDirty();
        world.RefreshActive(ref, parent->activeInHierarchy());
    } else {
        world.AttachRoot(std::move(top));
    }
    return ref;
}

void Destroy(GameObject& object) {
    Engine::Get().world().Destroy(object);
}
void Destroy(Behaviour& behaviour) {
    Engine::Get().world().Destroy(behaviour);
}

}  // namespace engine
