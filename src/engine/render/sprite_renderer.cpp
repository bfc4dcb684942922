/*
 * Projects local outlines to pixels and hands them to the RenderContext for filling. A sprite
 * takes precedence over the shape; sprites and polygons go through stored triangles, the other
 * shapes through convex fills. Whatever path is taken, the bounding box in pixels is tested first
 * so that nothing outside the target is filled.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/render/polygon.h"
#include "engine/render/render_context.h"

namespace engine {

SpriteRenderer::SpriteRenderer(ShapeKind shape, Vec2 size, Color color, int sortingOrder)
    : Drawable(Pass::Sprite, sortingOrder), shape_(shape), size_(size), color_(color) {}

// The triangles index into points_, so both change together. Size is applied only when drawing, so
// setSize needs no new triangulation.
void SpriteRenderer::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    triangles_ = Triangulate(points_);
}

void SpriteRenderer::setSprite(SpriteRef sprite) {
    sprite_ = std::move(sprite);
    // Call setSize after this to stretch a sprite, since an earlier size is overwritten. Passing
    // nullptr keeps the current size for the shape.
    if (sprite_) size_ = sprite_->worldSize();
}

// Follows shape_ even while a sprite is set. A circle gets at least 3 sides, whatever the caller
// asks for.
std::vector<Vec2> SpriteRenderer::LocalOutline(int segments) const {
    const Vec2 h = size_ * 0.5f;
    switch (shape_) {
        case ShapeKind::Rectangle:
            return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        case ShapeKind::Triangle:
            return {{-h.x, -h.y}, {h.x, -h.y}, {0, h.y}};
        case ShapeKind::Circle:
            return EllipseOutline(h, std::max(3, segments));
        case ShapeKind::Polygon: {
            std::vector<Vec2> out;
            out.reserve(points_.size());
            for (const Vec2& p : points_) out.push_back(p * size_);
            return out;
        }
    }
    return {};
}

void SpriteRenderer::Draw(RenderContext& target, const Mat4& worldToPixels) {
    if (color_.a <= 0) return;
    const Mat4 m = worldToPixels * transform().drawnLocalToWorld();
    auto project = [&](const Vec2& p) { return Vec2(m * glm::vec4(p.x, p.y, 0, 1)); };

    // Polygons and sprites: outline points (unit box) stretched over the size.
    auto fillScaled = [&](const std::vector<Vec2>& points, const std::vector<int>& triangles) {
        // clear() keeps the capacity, so later frames seldom allocate.
        projected_.clear();
        Vec2 lo(1e30f), hi(-1e30f);
        for (const Vec2& p : points) {
            projected_.push_back(project(p * size_));
            lo = glm::min(lo, projected_.back());
            hi = glm::max(hi, projected_.back());
        }
        if (target.Overlaps(lo, hi)) target.FillTriangles(projected_, triangles, color_);
    };
    if (sprite_) {
        fillScaled(sprite_->points, sprite_->triangles);
        return;
    }
    if (shape_ == ShapeKind::Polygon) {
        if (points_.size() >= 3) fillScaled(points_, triangles_);
        return;
    }

    // Every other shape fits in its size's rectangle: cull on that first.
    const Vec2 h = size_ * 0.5f;
    // Order matters below: lower left, lower right, upper right, upper left in local space. c[1] -
    // c[0] is the width and c[3] - c[0] the height, both in pixels after the transform.
    const std::array<Vec2, 4> c = {project({-h.x, -h.y}), project({h.x, -h.y}), project({h.x, h.y}),
                                   project({-h.x, h.y})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (!target.Overlaps(lo, hi)) return;

    switch (shape_) {
        case ShapeKind::Rectangle:
            target.FillConvex(c, color_);
            break;
        case ShapeKind::Triangle: {
            // The base reuses the two lower corners; only the apex still needs projecting.
            const Vec2 t[3] = {c[0], c[1], project({0, h.y})};
            target.FillConvex(t, color_);
            break;
        }
        case ShapeKind::Circle: {
            // About one side per 4 pixels of circumference keeps the outline smooth.
            const float radius = std::max(glm::length(c[1] - c[0]), glm::length(c[3] - c[0])) / 2;
            // The radius is half the longer side in pixels. 50 pixels give ceil(78.5) = 79 sides;
            // 5 pixels would give 8 and are raised to 12; 100 pixels would give 158 and are cut to
            // 128.
            const int segments = std::clamp(
                static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * radius / 4)), 12, 128);
            std::vector<Vec2> px = EllipseOutline(h, segments);
            for (Vec2& p : px) p = project(p);
            target.FillConvex(px, color_);
            break;
        }
        // Already drawn and returned above; listed to keep the switch complete.
        case ShapeKind::Polygon:
            break;
    }
}

}  // namespace engine
