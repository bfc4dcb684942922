/*
 * Keeps one shared list of enabled layers. A layer joins in OnEnable and leaves in OnDisable or,
 * if still listed, on destruction; changing the order of a listed layer invalidates the list's
 * order.
 */
#include "engine/render/screen_layer.h"

#include "engine/render/draw_list.h"

namespace engine {

namespace {

struct LayerOrder {
    bool operator()(const ScreenLayer* a, const ScreenLayer* b) const {
        // Ids are unique, so equal orders never tie: at order 0, layer 3 is drawn before layer 7
        // and ends up beneath it.
        return a->sortingOrder() != b->sortingOrder() ? a->sortingOrder() < b->sortingOrder()
                                                      : a->layerId() < b->layerId();
    }
};

DrawList<ScreenLayer, LayerOrder>& List() {
    static DrawList<ScreenLayer, LayerOrder> list;
    return list;
}

std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

ScreenLayer::ScreenLayer(int sortingOrder) : sortingOrder_(sortingOrder), layerId_(NextId()) {}

// The copy gets a new id and its own slot, so it is not tied to the source's place in the list.
ScreenLayer::ScreenLayer(const ScreenLayer& other)
    : Behaviour(other), sortingOrder_(other.sortingOrder_), layerId_(NextId()) {}

ScreenLayer::~ScreenLayer() {
    if (drawSlot_.listed()) List().Remove(drawSlot_);
}

void ScreenLayer::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (drawSlot_.listed()) List().Invalidate();
}

void ScreenLayer::OnEnable() {
    List().Add(this, drawSlot_);
}

void ScreenLayer::OnDisable() {
    List().Remove(drawSlot_);
}

const std::vector<ScreenLayer*>& ScreenLayer::liveInDrawOrder() {
    return List().ordered();
}

}  // namespace engine
