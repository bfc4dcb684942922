#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>

#include "engine/render/software_fill.h"

namespace engine {

SDL_Color ToSdlColor(const Color& c) {
    auto ch = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

RenderContext::RenderContext(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface), _labels(renderer, fonts) {}

RenderContext::~RenderContext() = default;

void RenderContext::Begin(const Color& clear, const SDL_Rect* area) {
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    const SDL_Color c = ToSdlColor(clear);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (area) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);  // the bars
        SDL_RenderSetViewport(_renderer, area);
        _width = area->w;
        _height = area->h;
        const SDL_Rect all{0, 0, _width, _height};
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(_renderer, &all);
    } else {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(_renderer);
    }
    // Clip rectangles are given in the drawn area's pixels.
    _clip = {0, 0, _width, _height};
    _vertices.clear();
    _indices.clear();
}

void RenderContext::SetClip(const SDL_Rect* rect) {
    Flush();  // what was batched before keeps the clip it was made under
    SDL_RenderSetClipRect(_renderer, rect);
    const SDL_Rect whole{0, 0, _width, _height};
    if (!rect || !SDL_IntersectRect(rect, &whole, &_clip))
        _clip = rect ? SDL_Rect{0, 0, 0, 0} : whole;
}

void RenderContext::Batch(bool opaque) {
    if (opaque != _batchOpaque) {
        Flush();
        _batchOpaque = opaque;
    }
}

void RenderContext::Flush() {
    if (_indices.empty()) return;
    // Opaque shapes are drawn without blending, which renderers do faster.
    SDL_SetRenderDrawBlendMode(_renderer, _batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

bool RenderContext::Overlaps(const Vec2& min, const Vec2& max) const {
    return max.x >= 0 && max.y >= 0 && min.x <= static_cast<float>(_width) &&
           min.y <= static_cast<float>(_height);
}

void RenderContext::FillConvex(std::span<const Vec2> points, const Color& color) {
    if (points.size() < 3) return;
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0) return;
    if (_surface) {
        SDL_RenderFlush(_renderer);  // what the renderer has queued (labels) lands first
        FillConvexOnSurface(*_surface, points, c, _clip);
        return;
    }
    Batch(c.a == 255);
    const int base = static_cast<int>(_vertices.size());
    for (const Vec2& p : points) _vertices.push_back({{p.x, p.y}, c, {0, 0}});
    const int n = static_cast<int>(points.size());
    for (int i = 1; i + 1 < n; ++i) _indices.insert(_indices.end(), {base, base + i, base + i + 1});
}

void RenderContext::FillTriangles(std::span<const Vec2> points, std::span<const int> indices,
                                  const Color& color) {
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0 || indices.empty()) return;
    if (_surface) {
        SDL_RenderFlush(_renderer);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec2 t[3] = {points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]};
            FillConvexOnSurface(*_surface, t, c, _clip);
        }
        return;
    }
    Batch(c.a == 255);
    const int base = static_cast<int>(_vertices.size());
    for (const Vec2& p : points) _vertices.push_back({{p.x, p.y}, c, {0, 0}});
    for (int i : indices) _indices.push_back(base + i);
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
    Flush();  // keep the painter's order between batched shapes and this texture
    auto at = [&](float u, int top, int bottom) {
        return corners[top] + (corners[bottom] - corners[top]) * u;
    };
    const Vec2 tl = at(u0, 0, 1), tr = at(u1, 0, 1), br = at(u1, 3, 2), bl = at(u0, 3, 2);
    const SDL_Vertex v[4] = {{{tl.x, tl.y}, c, {u0, 0}},
                             {{tr.x, tr.y}, c, {u1, 0}},
                             {{br.x, br.y}, c, {u1, 1}},
                             {{bl.x, bl.y}, c, {u0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, label.texture, v, 4, idx, 6);
}

}  // namespace engine
