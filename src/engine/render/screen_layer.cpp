#include "engine/render/screen_layer.h"

#include "engine/render/draw_list.h"

namespace engine {

namespace {

struct LayerOrder {
    bool operator()(const ScreenLayer* a, const ScreenLayer* b) const {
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

ScreenLayer::ScreenLayer(int sortingOrder) : _sortingOrder(sortingOrder), _layerId(NextId()) {}

ScreenLayer::ScreenLayer(const ScreenLayer& other)
    : Behaviour(other), _sortingOrder(other._sortingOrder), _layerId(NextId()) {}

ScreenLayer::~ScreenLayer() {
    if (_drawSlot.listed()) List().Remove(_drawSlot);
}

void ScreenLayer::setSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    if (_drawSlot.listed()) List().Invalidate();
}

void ScreenLayer::OnEnable() {
    List().Add(this, _drawSlot);
}

void ScreenLayer::OnDisable() {
    List().Remove(_drawSlot);
}

const std::vector<ScreenLayer*>& ScreenLayer::liveInDrawOrder() {
    return List().ordered();
}

}  // namespace engine
