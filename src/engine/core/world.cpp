#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {
bool SlotLess(int eo, std::uint64_t order, int eo2, std::uint64_t order2) {
    return eo != eo2 ? eo < eo2 : order < order2;
}
}  // namespace

World::~World() {
    Clear();
}

GameObject& World::CreateRoot(std::string name) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *obj;
    AttachRoot(std::move(obj));
    return ref;
}

void World::AttachRoot(std::unique_ptr<GameObject> root) {
    GameObject& r = *root;
    AddRootQuietly(std::move(root));
    RefreshActive(r, true);
}

void World::AddRootQuietly(std::unique_ptr<GameObject> root) {
    GameObject& r = *root;
    r.parent_ = nullptr;
    if (r.sceneIndex_ != -1) r.sceneIndex_ = activeSceneIndex;
    roots_.push_back(std::move(root));
    r.transform().MarkDirty();
}

std::unique_ptr<GameObject> World::DetachRoot(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    auto walk = [&](auto& self, GameObject& o) -> void {
        if (found || !o.activeInHierarchy()) return;
        if (o.CompareTag(tag)) {
            found = &o;
            return;
        }
        for (auto& c : o.children()) self(self, *c);
    };
    for (auto& r : roots_) walk(walk, *r);
    return found;
}

// ---- activation ----

void World::OnAttached(Behaviour& b) {
    b.order_ = NextOrder();
    GameObject& o = b.gameObject();
    if (!o.activeInHierarchy_) return;
    b.awoken_ = true;
    b.Awake();
    if (b.enabled_ && o.activeInHierarchy_ && !b.live_ && !b.destroyed_) Enable(b);
}

// The whole subtree takes its new state first, then the hooks run, parents before children: a
// behaviour switched on finds the objects below it on already (and may move objects in among
// them), one switched off finds them off.
void World::RefreshActive(GameObject& o, bool parentActive) {
    std::vector<std::pair<GameObject*, bool>> changed;
    MarkActive(o, parentActive, changed);
    Scheduler& sched = Engine::Get().scheduler();
    for (const auto& [object, now] : changed) {
        // A hook that ran before switched this one again, and ran its hooks then.
        if (object->activeInHierarchy_ != now) continue;
        for (std::size_t i = 0; i < object->behaviours_.size(); ++i) {
            Behaviour& b = *object->behaviours_[i];
            if (b.destroyed_) continue;
            if (now) {
                if (!b.awoken_) {
                    b.awoken_ = true;
                    b.Awake();
                }
                if (b.enabled_ && object->activeInHierarchy_ && !b.live_) Enable(b);
            } else {
                if (b.live_) Disable(b);
                sched.StopOwnedBy(&b);
            }
        }
    }
}

void World::MarkActive(GameObject& o, bool parentActive,
                       std::vector<std::pair<GameObject*, bool>>& changed) {
    const bool now = parentActive && o.activeSelf_ && !o.destroyPending_;
    if (now == o.activeInHierarchy_) return;  // nor does anything below it change
    o.activeInHierarchy_ = now;
    changed.emplace_back(&o, now);
    // Children come on first to last and go off last to first, so the physics world, which keeps
    // the newest shapes of a body at the head of its list, finds each one it removes at once.
    if (now) {
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            MarkActive(*o.children_[i], true, changed);
    } else {
        for (std::size_t i = o.children_.size(); i-- > 0;)
            MarkActive(*o.children_[i], false, changed);
    }
}

void World::Enable(Behaviour& b) {
    b.live_ = true;
    Register(b);
    if (!b.started_) pendingStart_.push_back(&b);
    b.OnEnable();
}

void World::Disable(Behaviour& b) {
    b.live_ = false;
    Unregister(b);
    b.OnDisable();
}

// ---- update lists ----

void World::Register(Behaviour& b) {
    const int eo = b.executionOrder();
    const Slot s{eo, b.order_, &b};
    auto pos = std::lower_bound(live_.begin(), live_.end(), s, [](const Slot& a, const Slot& c) {
        return SlotLess(a.executionOrder, a.order, c.executionOrder, c.order);
    });
    if (pos != live_.end() && pos->order == b.order_ && pos->executionOrder == eo) {
        if (!pos->b) --tombstones_;
        pos->b = &b;  // re-enabled before its tombstone was swept
        return;
    }
    live_.insert(pos, s);
}

void World::Unregister(Behaviour& b) {
    const int eo = b.executionOrder();
    auto pos = std::lower_bound(
        live_.begin(), live_.end(), Slot{eo, b.order_, nullptr}, [](const Slot& a, const Slot& c) {
            return SlotLess(a.executionOrder, a.order, c.executionOrder, c.order);
        });
    if (pos == live_.end() || pos->b != &b) return;
    pos->b = nullptr;
    ++tombstones_;
    Compact();
}

void World::Compact() {
    if (iterating_ > 0 || tombstones_ == 0) return;
    // Swept once a quarter of the list is dead: each sweep walks the whole list, so sweeping more
    // often would make switching off a large section cost the square of its size.
    if (tombstones_ * 4 < live_.size()) return;
    std::erase_if(live_, [](const Slot& s) { return s.b == nullptr; });
    tombstones_ = 0;
}

template <class F>
void World::ForEachLive(bool Behaviour::*empty, F&& f) {
    ++iterating_;
    // Walk a snapshot of the identities so insertions during the walk cannot skip or repeat
    // anyone: a behaviour enabled during the walk waits for its Start anyway.
    std::vector<Behaviour*> snapshot;
    snapshot.reserve(live_.size());
    for (const Slot& s : live_)
        if (s.b && !(s.b->*empty)) snapshot.push_back(s.b);
    for (Behaviour* b : snapshot) {
        // A behaviour disabled or destroyed earlier in this walk is skipped.
        if (b->live_ && b->started_ && !b->destroyed_) f(*b);
    }
    --iterating_;
    Compact();
}

void World::FixedUpdate() {
    ForEachLive(&Behaviour::emptyFixedUpdate_, [](Behaviour& b) { b.FixedUpdate(); });
}
void World::Update() {
    ForEachLive(&Behaviour::emptyUpdate_, [](Behaviour& b) { b.Update(); });
}
void World::LateUpdate() {
    ForEachLive(&Behaviour::emptyLateUpdate_, [](Behaviour& b) { b.LateUpdate(); });
}

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStart_);
        std::stable_sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) {
            return SlotLess(a->executionOrder(), a->order_, b->executionOrder(), b->order_);
        });
        for (Behaviour* b : batch) {
            if (b->started_ || !b->live_ || b->destroyed_) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

// ---- destruction ----

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    pendingDestroy_.push_back(&object);
    object.destroyPending_ = true;
}

void World::Destroy(Behaviour& behaviour) {
    if (behaviour.destroyed_) return;
    pendingDestroyBehaviours_.push_back(&behaviour);
}

void World::DestroyBehaviourNow(Behaviour& b) {
    if (b.destroyed_) return;
    if (b.live_) Disable(b);
    Engine::Get().scheduler().StopOwnedBy(&b);
    b.destroyed_ = true;
    std::erase(pendingStart_, &b);
    if (b.awoken_) b.OnDestroy();
}

void World::ReleaseObject(GameObject& o) {
    // Switch the subtree off, then tell every behaviour, children after parents; siblings go last
    // to first, as they do when switched off.
    o.destroyPending_ = true;
    for (std::size_t i = 0; i < o.behaviours_.size(); ++i) DestroyBehaviourNow(*o.behaviours_[i]);
    o.activeInHierarchy_ = false;
    for (std::size_t i = o.children_.size(); i-- > 0;) ReleaseObject(*o.children_[i]);
}

void World::DestroyNow(GameObject& o) {
    ReleaseObject(o);
    Free(o);
}

void World::Free(GameObject& o) {
    std::unique_ptr<GameObject> owned = o.parent_ ? o.parent_->DetachChild(o) : DetachRoot(o);
    // `owned` frees the subtree here.
}

void World::DestroyAllNow(const std::vector<GameObject*>& objects) {
    // Every behaviour of every object goes off and is told it goes before the first object is
    // freed: a hook may still reach any object of the batch through the references its scene
    // gave it, whichever order the objects were made in.
    std::vector<std::pair<GameObject*, std::weak_ptr<void>>> doomed;
    for (GameObject* o : objects) doomed.emplace_back(o, o->lifetime());
    for (auto& [o, life] : doomed)
        if (!life.expired()) ReleaseObject(*o);
    for (auto& [o, life] : doomed)
        if (!life.expired()) Free(*o);
}

void World::FlushDestroys() {
    while (!pendingDestroy_.empty() || !pendingDestroyBehaviours_.empty()) {
        std::vector<Behaviour*> behaviours;
        behaviours.swap(pendingDestroyBehaviours_);
        for (Behaviour* b : behaviours) {
            GameObject& o = b->gameObject();
            if (o.destroyPending_) continue;  // goes with its object
            DestroyBehaviourNow(*b);
            auto it =
                std::find_if(o.behaviours_.begin(), o.behaviours_.end(),
                             [&](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
            if (it != o.behaviours_.end()) o.behaviours_.erase(it);
        }
        std::vector<GameObject*> objects;
        objects.swap(pendingDestroy_);
        DestroyAllNow(objects);
    }
    Compact();
}

void World::UnloadScene() {
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (r->sceneIndex_ != -1) doomed.push_back(r.get());
    DestroyAllNow(doomed);
    FlushDestroys();
}

void World::Clear() {
    // Persistent objects hold references into the scene as well: all go off before any is freed.
    std::vector<GameObject*> all;
    for (auto& r : roots_) all.push_back(r.get());
    DestroyAllNow(all);
    while (!roots_.empty()) DestroyNow(*roots_.back());
    pendingDestroy_.clear();
    pendingDestroyBehaviours_.clear();
    pendingStart_.clear();
    live_.clear();
    tombstones_ = 0;
}

}  // namespace engine
