/*
 * Draws flat shapes, labels and pictures onto an SDL renderer in the order they are submitted.
 * Flat shapes gather in one vertex and index batch, which is sent when the opacity changes, the
 * clip changes, a textured quad comes next or the frame ends. With a target surface, shapes skip
 * the batch and are filled into its pixels at once, after the renderer's own queue has been
 * flushed. Textured quads are cut to the screen before they are sent. Begin must come first in a
 * frame, since it sets the size and clip that the rest relies on.
 */
#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/picture.h"
#include "engine/render/software_fill.h"

namespace engine {

SDL_Color ToSdlColor(const Color& c) {
    // Rounds to the nearest step after clamping: 0.5 becomes 127.5 and so 128, while 1.7 becomes
    // 255.
    auto ch = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

RenderContext::RenderContext(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), labels_(renderer, fonts) {}

RenderContext::~RenderContext() = default;

void RenderContext::Begin(const Color& clear, const SDL_Rect* area) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    const SDL_Color c = ToSdlColor(clear);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (area) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);  // the bars
        SDL_RenderSetViewport(renderer_, area);
        width_ = area->w;
        height_ = area->h;
        const SDL_Rect all{0, 0, width_, height_};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        // SDL_RenderClear ignores the viewport, so the area's background has to be a filled
        // rectangle; its origin is the area's corner because the viewport is already set.
        SDL_RenderFillRect(renderer_, &all);
    } else {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
    }
    // Clip rectangles are given in the drawn area's pixels.
    clip_ = {0, 0, width_, height_};
    // Shapes left unflushed from an earlier frame are dropped, not drawn into this one.
    vertices_.clear();
    indices_.clear();
}

void RenderContext::SetClip(const SDL_Rect* rect) {
    Flush();  // what was batched before keeps the clip it was made under
    SDL_RenderSetClipRect(renderer_, rect);
    // The clip is kept twice: the renderer's copy limits batches and textures, while `clip_`
    // limits direct surface fills and so must stay inside the target. On a target 100 wide, a rect
    // from x 80 with width 50 leaves a width of 20. A rect wholly outside leaves an empty clip, so
    // those fills draw nothing.
    const SDL_Rect whole{0, 0, width_, height_};
    if (!rect || !SDL_IntersectRect(rect, &whole, &clip_))
        clip_ = rect ? SDL_Rect{0, 0, 0, 0} : whole;
}

// One batch has one blend mode, so a change of opacity sends the old batch first. This also keeps
// later shapes on top of earlier ones.
void RenderContext::Batch(bool opaque) {
    if (opaque != batchOpaque_) {
        Flush();
        batchOpaque_ = opaque;
    }
}

void RenderContext::Flush() {
    if (indices_.empty()) return;
    // Opaque shapes are drawn without blending, which renderers do faster.
    SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

// Touching an edge counts as overlapping, so a box that ends exactly at x = 0 still passes.
bool RenderContext::Overlaps(const Vec2& min, const Vec2& max) const {
    return max.x >= 0 && max.y >= 0 && min.x <= static_cast<float>(width_) &&
           min.y <= static_cast<float>(height_);
}

void RenderContext::FillConvex(std::span<const Vec2> points, const Color& color) {
    if (points.size() < 3) return;
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0) return;
    if (surface_) {
        SDL_RenderFlush(renderer_);  // what the renderer has queued (labels) lands first
        FillConvexOnSurface(*surface_, points, c, clip_);
        return;
    }
    Batch(c.a == 255);
    const int base = static_cast<int>(vertices_.size());
    for (const Vec2& p : points) vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    const int n = static_cast<int>(points.size());
    // A fan from the first point gives n - 2 triangles, which covers the shape only if it is
    // convex. With 4 vertices already batched, a square adds (4, 5, 6) and (4, 6, 7).
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void RenderContext::FillTriangles(std::span<const Vec2> points, std::span<const int> indices,
                                  const Color& color) {
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0 || indices.empty()) return;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec2 t[3] = {points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]};
            FillConvexOnSurface(*surface_, t, c, clip_);
        }
        return;
    }
    Batch(c.a == 255);
    const int base = static_cast<int>(vertices_.size());
    for (const Vec2& p : points) vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    // The caller's indices start at 0 for its own points; `base` shifts them past the vertices
    // already in the batch.
    for (int i : indices) indices_.push_back(base + i);
}

void RenderContext::DrawLabel(const Label& label, const std::array<Vec2, 4>& corners,
                              const Color& color) {
    DrawLabelSlice(label, corners, 0, 1, color);
}

void RenderContext::DrawLabelSlice(const Label& label, const std::array<Vec2, 4>& corners, float u0,
                                   float u1, const Color& color) {
    if (!label.texture) return;
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0) return;
    // The point a fraction `u` of the way from the first given corner to the second. For a top
    // edge from x = 10 to x = 110, the slice 0.25 to 0.75 runs from 35 to 85. The bottom edge goes
    // from corner 3 to corner 2, so both edges run left to right.
    auto at = [&](float u, int top, int bottom) {
        return corners[top] + (corners[bottom] - corners[top]) * u;
    };
    DrawTexturedQuad(label.texture, {at(u0, 0, 1), at(u1, 0, 1), at(u1, 3, 2), at(u0, 3, 2)}, u0,
                     u1, c);
}

void RenderContext::DrawPicture(const Picture& picture, const std::array<Vec2, 4>& corners,
                                const Color& color) {
    const SDL_Color c = ToSdlColor(color);
    SDL_Texture* texture = picture.TextureFor(renderer_);
    if (c.a == 0 || !texture) return;
    DrawTexturedQuad(texture, corners, 0, 1, c);
}

void RenderContext::DrawTexturedQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                                     float u0, float u1, SDL_Color color) {
    Flush();  // keep the painter's order between batched shapes and this texture
    std::vector<SDL_Vertex> v = {{{corners[0].x, corners[0].y}, color, {u0, 0}},
                                 {{corners[1].x, corners[1].y}, color, {u1, 0}},
                                 {{corners[2].x, corners[2].y}, color, {u1, 1}},
                                 {{corners[3].x, corners[3].y}, color, {u0, 1}}};
    ClipToScreen(v);
    // Fewer than three corners remain when the quad lies wholly off the screen.
    if (v.size() < 3) return;
    std::vector<int> fan;
    // Cutting can add corners, so the fan is built from the count that is left; a convex quad
    // stays convex when cut, which the fan needs.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), fan.data(),
                       static_cast<int>(fan.size()));
}

void RenderContext::ClipToScreen(std::vector<SDL_Vertex>& polygon) const {
    // A quad far larger than the screen (text of a huge size close to the camera) costs the
    // software renderer memory for all of it, on screen or not: only the part on the screen
    // (and a pixel round it) is drawn. The texture coordinates are affine across a quad, so
    // they are cut in proportion.
    const float lo = -1, right = static_cast<float>(width_) + 1,
                bottom = static_cast<float>(height_) + 1;
    const auto inside = [&](const SDL_Vertex& p) {
        return p.position.x >= lo && p.position.y >= lo && p.position.x <= right &&
               p.position.y <= bottom;
    };
    // A quad wholly inside, edges included, is left as it is and skips the four passes.
    if (std::all_of(polygon.begin(), polygon.end(), inside)) return;
    // One side of the screen at a time: keep what lies where `distance` is not negative.
    const auto clip = [&](auto distance) {
        // The result is built apart because `a` and `b` refer into `polygon`, which must stay
        // unchanged until the loop ends.
        std::vector<SDL_Vertex> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SDL_Vertex& a = polygon[i];
            const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
            const float da = distance(a), db = distance(b);
            if (da >= 0) kept.push_back(a);
            // The edge crosses the border only when its ends lie on different sides, so da - db
            // cannot be zero. With the left border at -1, an edge from x = -4 to x = 8 has
            // distances -3 and 9: t is 0.25 and the new corner lands at x = -1, a quarter of the
            // way along the texture coordinates too.
            if ((da >= 0) != (db >= 0)) {
                const float t = da / (da - db);
                SDL_Vertex m = a;
                m.position.x += (b.position.x - a.position.x) * t;
                m.position.y += (b.position.y - a.position.y) * t;
                m.tex_coord.x += (b.tex_coord.x - a.tex_coord.x) * t;
                m.tex_coord.y += (b.tex_coord.y - a.tex_coord.y) * t;
                kept.push_back(m);
            }
        }
        polygon = std::move(kept);
    };
    // Each pass works on what the one before it kept; a polygon already emptied passes through the
    // rest unchanged.
    clip([&](const SDL_Vertex& p) { return p.position.x - lo; });
    clip([&](const SDL_Vertex& p) { return right - p.position.x; });
    clip([&](const SDL_Vertex& p) { return p.position.y - lo; });
    clip([&](const SDL_Vertex& p) { return bottom - p.position.y; });
}

}  // namespace engine
