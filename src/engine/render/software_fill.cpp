/*
 * Fills a convex polygon row by row: each row's centre line is intersected with the edges, and the
 * span between the outermost crossings goes to FillSpan. Only those two crossings are kept, so a
 * notch in a concave outline would be filled over.
 */
#include "engine/render/software_fill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

void FillSpan(Uint32* row, int n, SDL_Color c) {
    if (c.a == 255) {
        std::fill(row, row + n, 0xff000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
        return;
    }
    // Source over destination, as SDL's blend mode computes it.
    const Uint32 a = c.a, ia = 255 - a;
    for (int x = 0; x < n; ++x) {
        const Uint32 d = row[x];
        // Blends one channel: source 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127) / 255
        // = 150.
        auto mix = [&](Uint32 src, int shift) {
            return ((src * a + ((d >> shift) & 0xff) * ia) / 255) << shift;
        };
        // The alpha sum cannot overflow its byte: at most it is a + (255 - a) = 255.
        row[x] = ((a + (d >> 24) * ia / 255) << 24) | mix(c.r, 16) | mix(c.g, 8) | mix(c.b, 0);
    }
}

}  // namespace

void FillConvexOnSurface(SDL_Surface& surface, std::span<const Vec2> points, SDL_Color color,
                         const SDL_Rect& clip) {
    const std::size_t n = points.size();
    if (n < 3 || color.a == 0) return;
    float top = points[0].y, bottom = points[0].y;
    for (const Vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Rows whose centre y + 0.5 lies in [top, bottom).
    const int y0 = std::max(std::max(0, clip.y), static_cast<int>(std::ceil(top - 0.5f)));
    // The end row is excluded: top 2.5 and bottom 5.5 fill rows 2 to 4, and a neighbour starting
    // at 5.5 begins with row 5.
    const int y1 =
        std::min(std::min(surface.h, clip.y + clip.h), static_cast<int>(std::ceil(bottom - 0.5f)));
    auto* pixels = static_cast<Uint8*>(surface.pixels);
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2& a = points[i];
            const Vec2& b = points[(i + 1) % n];
            if ((a.y <= yc) == (b.y <= yc)) continue;  // the edge does not cross this row
            // The test above skips horizontal edges, so the divisor is never zero.
            const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (right <= left) continue;
        const int x0 = std::max(std::max(0, clip.x), static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(std::min(surface.w, clip.x + clip.w),
                                static_cast<int>(std::ceil(right - 0.5f)));
        if (x1 <= x0) continue;
        auto* row =
            reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        FillSpan(row + x0, x1 - x0, color);
    }
}

}  // namespace engine
