/*
 * Draws text as one textured quad: a label rasterised for the camera's scale is fetched from the
 * target's cache, sized back into world units, placed by its anchor and projected through the
 * object's transform.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_context.h"

namespace engine {

void TextMesh::Draw(RenderContext& target, const Mat4& worldToPixels) {
    if (text_.empty() || color_.a <= 0 || characterSize_ <= 0) return;
    // Raster at the camera's scale only, so scaling animations reuse the same label texture.
    const float pixelsPerUnit = glm::length(Vec3(worldToPixels[1]));
    // A character size of 0.5 at 108 pixels per unit asks for a 54 pixel raster.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(characterSize_ * pixelsPerUnit)), 1, 512);
    const Label* label = target.labels().Get({text_, pixelSize, bold_, 0, AnchorAlign(anchor_)});
    if (!label) return;

    // Dividing by the clamped size cancels rounding and clamping: a raster held at 512 is
    // stretched, and the text keeps its world size.
    const float unitsPerTexel = characterSize_ / static_cast<float>(pixelSize);
    const Vec2 size = Vec2(label->width, label->height) * unitsPerTexel;
    // With MiddleCenter, a 4 by 1 block starts at (-2, -0.5).
    const Vec2 lowerLeft = -AnchorFraction(anchor_) * size;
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
    target.DrawLabel(*label, corners, color_);
}

}  // namespace engine
