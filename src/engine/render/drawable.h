#pragma once
// Base of everything drawn in world space (sprites, world texts, particles). Live drawables are
// listed so the renderer never walks the scene tree; they are drawn by sorting order, then by
// kind (sprites, texts, particles), then by creation.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderContext;

class Drawable : public Behaviour {
public:
    enum class Pass { Sprite = 0, Text = 1, Particles = 2 };

    explicit Drawable(Pass pass, int sortingOrder = 0);
    Drawable(const Drawable& other);
    ~Drawable() override;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    Pass pass() const { return pass_; }
    std::uint64_t drawId() const { return drawId_; }

    // Joins and leaves the list of live drawables.
    void OnEnable() final;
    void OnDisable() final;

    // Draws into `target`; `worldToPixels` maps world points to the target's pixels (x right,
    // y down).
    virtual void Draw(RenderContext& target, const Mat4& worldToPixels) = 0;

    // Every live drawable in draw order; valid until a drawable is switched on or off.
    static const std::vector<Drawable*>& liveInDrawOrder();

private:
    static std::uint64_t NextId();
    Pass pass_;
    int sortingOrder_;
    std::uint64_t drawId_;
    DrawListSlot drawSlot_;
};

}  // namespace engine
