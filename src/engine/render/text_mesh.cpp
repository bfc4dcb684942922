#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_context.h"

namespace engine {

void TextMesh::Draw(RenderContext& target, const Mat4& worldToPixels) {
    if (_text.empty() || _color.a <= 0 || _characterSize <= 0) return;
    // Raster at the camera's scale only, so scaling animations reuse the same label texture.
    const float pixelsPerUnit = glm::length(Vec3(worldToPixels[1]));
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(_characterSize * pixelsPerUnit)), 1, 512);
    const Label* label = target.labels().Get({_text, pixelSize, _bold, 0, AnchorAlign(_anchor)});
    if (!label) return;

    const float unitsPerTexel = _characterSize / static_cast<float>(pixelSize);
    const Vec2 size = Vec2(label->width, label->height) * unitsPerTexel;
    const Vec2 lowerLeft = -AnchorFraction(_anchor) * size;
    const Mat4 m = worldToPixels * transform().drawnLocalToWorld();
    auto project = [&](float x, float y) { return Vec2(m * glm::vec4(x, y, 0, 1)); };
    const std::array<Vec2, 4> corners = {project(lowerLeft.x, lowerLeft.y + size.y),
                                         project(lowerLeft.x + size.x, lowerLeft.y + size.y),
                                         project(lowerLeft.x + size.x, lowerLeft.y),
                                         project(lowerLeft.x, lowerLeft.y)};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (!target.Overlaps(lo, hi)) return;
    target.DrawLabel(*label, corners, _color);
}

}  // namespace engine
