/*
 * Turns a sprite's JSON into one list of points and one list of triangle indices. FromJson reads
 * and checks the native size first, because the builder measures its limits from it and divides
 * each point by it. The shapes are then checked in pixels and appended to the same two lists, so
 * file order becomes drawing order. The first broken rule ends the load through Fail on the
 * offending field.
 */
#include "engine/render/vector_sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/polygon.h"

namespace engine {

namespace {

// Enough sides for a round outline at the sizes sprites are drawn (a menu preview of a few
// hundred pixels); the cost is paid once, at load.
constexpr int kRoundSegments = 64;
constexpr float kMaxSize = 4096;
// Triangulating an outline costs the square of its points: the shipped sprites use 19 at most.
constexpr std::size_t kMaxPolygonPoints = 256;
constexpr std::size_t kMaxShapes = 64;

class Builder {
public:
    explicit Builder(VectorSprite& sprite) : sprite_(sprite) {}

    void Polygon(const JsonField& field) {
        const std::vector<JsonField> items = field.Items();
        if (items.size() < 3 || items.size() > kMaxPolygonPoints)
            field.Fail(fmt::format("expected from 3 to {} points, found {}", kMaxPolygonPoints,
                                   items.size()));
        std::vector<Vec2> outline;
        for (const JsonField& item : items) outline.push_back(Point(item));
        AddFilled(outline, Triangulate(outline));
    }

    void Circle(const JsonField& shape) {
        const Vec2 centre = Point(shape["circle"]);
        const Vec2 radius = Radius(shape["radius"]);
        std::vector<Vec2> outline = EllipseOutline(radius, kRoundSegments);
        for (Vec2& p : outline) p += centre;
        AddFilled(outline, Triangulate(outline));
    }

    void Ring(const JsonField& shape) {
        const Vec2 centre = Point(shape["ring"]);
        const Vec2 outer = Radius(shape["radius"]);
        const JsonField innerField = shape["inner"];
        const Vec2 inner = Radius(innerField);
        // Both axes must shrink, or the two outlines would touch or cross and the band would fold
        // over itself.
        if (inner.x >= outer.x || inner.y >= outer.y)
            innerField.Fail("expected an inner radius below the outer one");
        const std::vector<Vec2> out = EllipseOutline(outer, kRoundSegments);
        const std::vector<Vec2> in = EllipseOutline(inner, kRoundSegments);
        const int base = static_cast<int>(sprite_.points.size());
        for (int i = 0; i < kRoundSegments; ++i) {
            sprite_.points.push_back(Unit(out[i] + centre));
            sprite_.points.push_back(Unit(in[i] + centre));
        }
        // The points alternate outer, inner, so step i owns base + 2i and base + 2i + 1. Two
        // triangles fill the quad between one pair and the next, and the modulo closes the band:
        // with base 0, step 63 joins points 126 and 127 back to 0 and 1.
        for (int i = 0; i < kRoundSegments; ++i) {
            const int o0 = base + 2 * i, i0 = o0 + 1;
            const int o1 = base + 2 * ((i + 1) % kRoundSegments), i1 = o1 + 1;
            sprite_.triangles.insert(sprite_.triangles.end(), {o0, o1, i1, o0, i1, i0});
        }
    }

private:
    // A point in pixels, checked against the size.
    Vec2 Point(const JsonField& field) const {
        if (!field.value().is_array() || field.value().size() != 2) field.Fail("expected [x, y]");
        const std::vector<JsonField> c = field.Items();
        const Vec2 p(c[0].Float(), c[1].Float());
        // The origin is the centre, so an edge lies at half the size, and a whole size more is
        // allowed: with a width of 100, x runs from -150 to 150.
        const Vec2 limit = sprite_.nativeSize * 1.5f;
        if (std::abs(p.x) > limit.x || std::abs(p.y) > limit.y)
            field.Fail("expected a point within the sprite's size");
        return p;
    }

    Vec2 Radius(const JsonField& field) const {
        Vec2 r;
        if (field.value().is_array()) {
            r = Point(field);
        } else {
            const float v = field.Float();
            r = {v, v};
        }
        // A pair has already passed Point, which lets negative values through. A single number
        // must fit both axes, so a size of [100, 40] allows at most 60.
        if (r.x <= 0 || r.y <= 0 || r.x > sprite_.nativeSize.x * 1.5f ||
            r.y > sprite_.nativeSize.y * 1.5f)
            field.Fail("expected a radius above 0 and within the sprite's size");
        return r;
    }

    Vec2 Unit(const Vec2& pixels) const { return pixels / sprite_.nativeSize; }

    void AddFilled(const std::vector<Vec2>& outline, const std::vector<int>& triangles) {
        // Taken before the points go in, since the indices count from the outline's own first
        // point: with 4 points already stored, triangle 0, 1, 2 becomes 4, 5, 6.
        const int base = static_cast<int>(sprite_.points.size());
        for (const Vec2& p : outline) sprite_.points.push_back(Unit(p));
        for (int i : triangles) sprite_.triangles.push_back(base + i);
    }

    VectorSprite& sprite_;
};

}  // namespace

VectorSprite VectorSprite::FromJson(std::string name, const JsonField& json) {
    json.RequireVersion(1);
    VectorSprite sprite;
    sprite.name = std::move(name);
    const JsonField size = json["size"];
    if (!size.value().is_array() || size.value().size() != 2) size.Fail("expected [width, height]");
    const std::vector<JsonField> wh = size.Items();
    sprite.nativeSize = {wh[0].Float(), wh[1].Float()};
    // Negated as a whole so that a NaN, which fails these comparisons, is refused too. The lower
    // bound also keeps Unit from dividing by zero.
    if (!(sprite.nativeSize.x >= 1 && sprite.nativeSize.y >= 1 && sprite.nativeSize.x <= kMaxSize &&
          sprite.nativeSize.y <= kMaxSize))
        size.Fail("expected a width and height from 1 to 4096 pixels");

    Builder build(sprite);
    const JsonField shapes = json["shapes"];
    if (shapes.value().is_array() && shapes.value().size() > kMaxShapes)
        shapes.Fail(
            fmt::format("expected at most {} shapes, found {}", kMaxShapes, shapes.value().size()));
    for (const JsonField& shape : shapes.Items()) {
        if (shape.Has("polygon"))
            build.Polygon(shape["polygon"]);
        else if (shape.Has("circle"))
            build.Circle(shape);
        else if (shape.Has("ring"))
            build.Ring(shape);
        else
            shape.Fail("expected a \"polygon\", \"circle\" or \"ring\"");
    }
    // Looks at the triangles, not the length of the list, so a list whose outlines all triangulate
    // to nothing is refused like an empty one.
    if (sprite.triangles.empty()) shapes.Fail("expected at least one shape");
    return sprite;
}

}  // namespace engine
