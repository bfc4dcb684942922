#pragma once
// A filled shape covering its rectangle: a rectangle, an ellipse or an upward triangle. With a
// horizontal fill only the part from the fill origin up to `fillAmount` of the width is drawn
// (progress bars). A sprite, when set, is drawn instead, stretched over the rectangle. A
// material, when set, decides which parts of the rectangle are drawn (see material.h).
#include <memory>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal };
    enum class FillOrigin { Left, Right };

    Image() = default;
    explicit Image(Color color, ShapeKind shape = ShapeKind::Rectangle)
        : Graphic(color), _shape(shape) {}
    Image(const Image&) = default;

    // Rectangle, Triangle or Circle (a polygon draws as its rectangle).
    ShapeKind shape() const { return _shape; }
    void setShape(ShapeKind shape) { _shape = shape; }
    FillMethod fillMethod() const { return _fillMethod; }
    void setFillMethod(FillMethod m) { _fillMethod = m; }
    FillOrigin fillOrigin() const { return _fillOrigin; }
    void setFillOrigin(FillOrigin o) { _fillOrigin = o; }
    // Kept within [0, 1].
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float amount);
    // Shared with whoever drives its properties; nullptr: drawn plainly.
    const std::shared_ptr<Material>& material() const { return _material; }
    void setMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    // nullptr: the shape again. The fill settings apply to shapes only.
    const SpriteRef& sprite() const { return _sprite; }
    void setSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    // Sizes the object's rectangle to the sprite's native size (canvas units = pixels).
    void SetNativeSize();

    void DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) override;

private:
    ShapeKind _shape = ShapeKind::Rectangle;
    FillMethod _fillMethod = FillMethod::None;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1;
    std::shared_ptr<Material> _material;
    SpriteRef _sprite;
};

}  // namespace engine
