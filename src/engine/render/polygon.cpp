/*
 * Works on point lists read as closed outlines, with the index modulo n joining the last point to
 * the first. Triangulate returns indices into its input, while EllipseOutline and ClipX return new
 * points; inputs are left unchanged.
 */
#include "engine/render/polygon.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Twice the signed area of the triangle: (0,0), (1,0), (0,1) gives +1, and swapping the last two
// gives -1.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Only mixed signs put the point outside, so either winding works and a point on an edge
    // counts as inside.
    return !(neg && pos);
}

// Four points give 0,1,2 and 0,2,3.
std::vector<int> Fan(int n) {
    std::vector<int> out;
    for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
    return out;
}

}  // namespace

std::vector<int> Triangulate(const std::vector<Vec2>& polygon) {
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return {};
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % n];
        // The shoelace sum is twice the area; just its sign is used, to make the corner test below
        // independent of winding.
        area += a.x * b.y - b.x * a.y;
    }
    const float orientation = area >= 0 ? 1.0f : -1.0f;  // counter-clockwise: +1

    std::vector<int> remaining(n);
    for (int i = 0; i < n; ++i) remaining[i] = i;
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(3 * (n - 2)));
    int guard = 0;
    while (remaining.size() > 3) {
        const int m = static_cast<int>(remaining.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            const int ia = remaining[(i + m - 1) % m], ib = remaining[i],
                      ic = remaining[(i + 1) % m];
            const Vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            if (Cross(a, b, c) * orientation <= 0) continue;  // reflex or flat corner
            bool empty = true;
            // A corner can be cut off only if no other remaining point lies in its triangle;
            // otherwise the cut would cover ground outside the polygon.
            for (int j : remaining) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(polygon[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            // The tip is dropped and the scan restarts, since positions in the list have shifted
            // and the neighbours' angles have changed.
            remaining.erase(remaining.begin() + i);
            clipped = true;
            break;
        }
        // With no corner to cut, the triangles gathered so far are discarded and the fan covers
        // the whole outline instead.
        if (!clipped || ++guard > n * n) return Fan(n);
    }
    out.insert(out.end(), {remaining[0], remaining[1], remaining[2]});
    return out;
}

std::vector<Vec2> EllipseOutline(Vec2 half, int segments) {
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // Dividing by segments, not segments - 1, avoids repeating the first point: 4 segments
        // give 0, 90, 180 and 270 degrees.
        const float a =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({half.x * std::cos(a), half.y * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> ClipX(const std::vector<Vec2>& polygon, float limit, bool keepBelow) {
    std::vector<Vec2> out;
    const std::size_t n = polygon.size();
    auto inside = [&](const Vec2& p) { return keepBelow ? p.x <= limit : p.x >= limit; };
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        if (ina != inb) {
            // The ends lie on different sides, so b.x - a.x cannot be 0. From x 0 to 10 with limit
            // 4, t is 0.4. A corner exactly on the limit may be output twice.
            const float t = (limit - a.x) / (b.x - a.x);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

}  // namespace engine
