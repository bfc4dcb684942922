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
    : _pass(pass), _sortingOrder(sortingOrder), _drawId(NextId()) {}

Drawable::Drawable(const Drawable& other)
    : Behaviour(other), _pass(other._pass), _sortingOrder(other._sortingOrder), _drawId(NextId()) {}

Drawable::~Drawable() {
    if (_drawSlot.listed()) List().Remove(_drawSlot);
}

void Drawable::OnEnable() {
    List().Add(this, _drawSlot);
}

void Drawable::OnDisable() {
    List().Remove(_drawSlot);
}

void Drawable::setSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    if (_drawSlot.listed()) List().Invalidate();
}

const std::vector<Drawable*>& Drawable::liveInDrawOrder() {
    return List().ordered();
}

}  // namespace engine
