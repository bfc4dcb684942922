#pragma once
// A drawing surface: an SDL renderer (a window's or an offscreen surface's) with the batch of
// untextured triangles waiting to be drawn and the cache of label textures made for it.
// Coordinates are the target's pixels, x right, y down.
#include <SDL.h>

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/label_cache.h"

namespace engine {

class FontLibrary;
class Picture;

class RenderContext {
public:
    // `renderer` is borrowed and must outlive the context; `fonts` likewise. `surface`, when
    // given, is the 32-bit ARGB surface `renderer` draws on (offscreen): shapes are then filled
    // into it directly (see software_fill.h) and only labels go through the renderer.
    RenderContext(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* surface = nullptr);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    LabelCache& labels() { return labels_; }

    // Starts a frame: reads the target size and clears it. With `area`, only that part of the
    // target is drawn on (it becomes the target, its corner the origin) and the rest is black.
    void Begin(const Color& clear, const SDL_Rect* area = nullptr);
    // Draws what is batched; call before presenting or reading pixels.
    void Flush();

    // True when the box [min, max] overlaps the target.
    bool Overlaps(const Vec2& min, const Vec2& max) const;
    // Limits every later fill and label to `rect` (target pixels, y down), or to the whole target
    // for nullptr. A frame starts unclipped.
    void SetClip(const SDL_Rect* rect);

    // A convex polygon (either winding) in one colour.
    void FillConvex(std::span<const Vec2> points, const Color& color);
    // Triangles by index into `points`, in one colour.
    void FillTriangles(std::span<const Vec2> points, std::span<const int> indices,
                       const Color& color);
    // A label's texture mapped onto a quad given by its corners in the order top-left, top-right,
    // bottom-right, bottom-left of the text; `color` tints it.
    void DrawLabel(const Label& label, const std::array<Vec2, 4>& corners, const Color& color);
    // The same, for the horizontal slice [u0, u1] of the label (0..1 of its width).
    void DrawLabelSlice(const Label& label, const std::array<Vec2, 4>& corners, float u0, float u1,
                        const Color& color);

    // A picture stretched over a quad given by its corners (top-left, top-right, bottom-right,
    // bottom-left of the picture); `color` tints it.
    void DrawPicture(const Picture& picture, const std::array<Vec2, 4>& corners,
                     const Color& color);

private:
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    int width_ = 0;
    int height_ = 0;
    LabelCache labels_;
    SDL_Rect clip_{0, 0, 0, 0};  // where fills land: the whole target unless clipped
    // Starts a batch for shapes of this opacity, drawing the previous one if it differs.
    void Batch(bool opaque);
    // `texture` over the quad `corners` (top-left, top-right, bottom-right, bottom-left), its
    // columns u0..u1 across, after what is batched.
    // Cuts a convex polygon to the screen and a pixel round it.
    void ClipToScreen(std::vector<SDL_Vertex>& polygon) const;
    void DrawTexturedQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, float u0,
                          float u1, SDL_Color color);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool batchOpaque_ = true;
};

// Colour conversion to 8-bit channels, clamped.
SDL_Color ToSdlColor(const Color& color);

}  // namespace engine
