#pragma once
// A filled shape covering its rectangle: a rectangle, an ellipse or an upward triangle. With a
// horizontal fill only the part from the fill origin up to `fillAmount` of the width is drawn
// (progress bars). A sprite or a picture, when set, is drawn instead, stretched over the
// rectangle (a picture wins over a sprite). A picture keeps its own colours: only the image's
// alpha applies to it, so the colour can give the image a look of its own until a picture comes.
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
    // nullptr: the shape again. The fill settings apply to shapes only.
    const SpriteRef& sprite() const { return _sprite; }
    void setSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    // nullptr: the sprite or the shape again.
    const PictureRef& picture() const { return _picture; }
    void setPicture(PictureRef picture) { _picture = std::move(picture); }
    // Sizes the object's rectangle to the sprite's native size (canvas units = pixels).
    void SetNativeSize();

    void DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) override;

private:
    ShapeKind _shape = ShapeKind::Rectangle;
    FillMethod _fillMethod = FillMethod::None;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1;
    SpriteRef _sprite;
    PictureRef _picture;
};

}  // namespace engine
