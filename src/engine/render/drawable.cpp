/*
 * Enters drawables in one shared draw list while they are enabled and defines its order. Joining,
 * leaving or changing a listed sorting order only marks the list; the sorting waits until the list
 * is next read.
 */
#include "engine/render/drawable.h"

#include <tuple>

#include "engine/render/draw_list.h"

namespace engine {

namespace {

struct DrawOrder {
    bool operator()(const Drawable* a, const Drawable* b) const {
        return std::make_tuple(a->sortingOrder(), static_cast<int>(a->pass()), a->drawId()) <
               std::make_tuple(b->sortingOrder(), static_cast<int>(b->pass()), b->drawId());
    }
};

DrawList<Drawable, DrawOrder>& List() {
    static DrawList<Drawable, DrawOrder> list;
    return list;
}

}  // namespace

std::uint64_t Drawable::NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

Drawable::Drawable(Pass pass, int sortingOrder)
    : pass_(pass), sortingOrder_(sortingOrder), drawId_(NextId()) {}

// A copy takes a fresh id, keeping ids unique for tie-breaking, and starts with an unlisted slot.
Drawable::Drawable(const Drawable& other)
    : Behaviour(other), pass_(other.pass_), sortingOrder_(other.sortingOrder_), drawId_(NextId()) {}

Drawable::~Drawable() {
    // Remove indexes by the slot, so an unlisted one must not reach it.
    if (drawSlot_.listed()) List().Remove(drawSlot_);
}

void Drawable::OnEnable() {
    List().Add(this, drawSlot_);
}

void Drawable::OnDisable() {
    List().Remove(drawSlot_);
}

void Drawable::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (drawSlot_.listed()) List().Invalidate();
}

const std::vector<Drawable*>& Drawable::liveInDrawOrder() {
    return List().ordered();
}

}  // namespace engine
