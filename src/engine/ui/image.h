#pragma once
// A filled shape covering its rectangle: a rectangle, an ellipse or an upward triangle. With a
// horizontal fill only the part from the fill origin up to `fillAmount` of the width is drawn
// (progress bars). A sprite or a picture, when set, is drawn instead, stretched over the
// rectangle (a picture wins over a sprite). A picture keeps its own colours: only the image's
// alpha applies to it, so the colour can give the image a look of its own until a picture comes.
// A material, when set, decides which parts of the rectangle are drawn (see material.h).
#include <memory>

#include "engine/render/material.h"
#include "engine/render/picture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal };
    enum class FillOrigin { Left, Right };

    Image() = default;
    explicit Image(Color color, ShapeKind shape = ShapeKind::Rectangle)
        : Graphic(color), shape_(shape) {}
    Image(const Image&) = default;

    // Rectangle, Triangle or Circle (a polygon draws as its rectangle).
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind shape) { shape_ = shape; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    // Kept within [0, 1].
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Shared with whoever drives its properties; nullptr: drawn plainly.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // nullptr: the shape again. The fill settings apply to shapes only.
    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // nullptr: the sprite or the shape again.
    const PictureRef& picture() const { return picture_; }
    void setPicture(PictureRef picture) { picture_ = std::move(picture); }
    // Sizes the object's rectangle to the sprite's native size (canvas units = pixels).
    void SetNativeSize();

    void DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) override;

private:
    ShapeKind shape_ = ShapeKind::Rectangle;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1;
    std::shared_ptr<Material> material_;
    SpriteRef sprite_;
    PictureRef picture_;
};

}  // namespace engine
