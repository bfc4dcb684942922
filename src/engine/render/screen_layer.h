#pragma once
// Base of what is drawn over the world in screen space (the UI canvases), by sorting order, then
// by creation.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderContext;

class ScreenLayer : public Behaviour {
public:
    explicit ScreenLayer(int sortingOrder = 0);
    ScreenLayer(const ScreenLayer& other);
    ~ScreenLayer() override;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    std::uint64_t layerId() const { return layerId_; }

    // Joins and leaves the list of live layers; subclasses extend OnEnable through Awake/Start.
    void OnEnable() final;
    void OnDisable() final;

    // Draws the layer into `target` (pixels, x right, y down).
    virtual void DrawScreen(RenderContext& target) = 0;

    // Live layers, lowest sorting order first; valid until a layer is switched on or off.
    static const std::vector<ScreenLayer*>& liveInDrawOrder();

private:
    int sortingOrder_;
    std::uint64_t layerId_;
    DrawListSlot drawSlot_;
};

}  // namespace engine
