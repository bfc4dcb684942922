#pragma once
// A vector shape drawn in world space: rectangle, triangle, circle (an ellipse inside the size),
// polygon or a sprite of the sprite library, centred on the object's origin and transformed
// (moved, rotated, scaled, mirrored) by the object's world transform.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/vector_sprite.h"

namespace engine {

enum class ShapeKind { Rectangle, Triangle, Circle, Polygon };

class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() : Drawable(Pass::Sprite) {}
    SpriteRenderer(ShapeKind shape, Vec2 size, Color color, int sortingOrder = 0);
    SpriteRenderer(const SpriteRenderer&) = default;

    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind shape) { shape_ = shape; }
    // Local size centred on the origin. The triangle points up (apex at the top edge).
    const Vec2& size() const { return size_; }
    void setSize(const Vec2& size) { size_ = size; }
    // Polygon outline in local units (multiplied by size), either winding, convex or not.
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    // A sprite, when set, is drawn instead of the shape, stretched over the size; setting one
    // also sets the size to the sprite's own world size. nullptr goes back to the shape.
    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite);

    // The shape's outline in local units (the circle as a polygon of `segments` sides).
    std::vector<Vec2> LocalOutline(int segments = 32) const;

    void Draw(RenderContext& target, const Mat4& worldToPixels) override;

private:
    ShapeKind shape_ = ShapeKind::Rectangle;
    Vec2 size_{1, 1};
    std::vector<Vec2> points_;
    std::vector<int> triangles_;  // polygon triangulation, indices into points_
    Color color_;
    SpriteRef sprite_;
    std::vector<Vec2> projected_;  // scratch for the outline in pixels, kept between frames
};

}  // namespace engine
