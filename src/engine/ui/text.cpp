#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.h"

namespace engine {

void Text::DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) {
    const Color c = DrawColor(groupAlpha);
    if (text_.empty() || c.a <= 0 || fontSize_ <= 0) return;
    // Raster at the canvas scale only: local scale animations reuse the same label texture.
    const float scale = frame.canvasScale;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)), 1, 512);
    // A rectangle too narrow for a single pixel does not wrap (it would break every letter).
    const int rectPixels = static_cast<int>(std::floor(frame.size.x * scale));
    const int wrapWidth = wrap_ && rectPixels >= 1 ? rectPixels : 0;
    const Label* label =
        target.labels().Get({text_, pixelSize, bold_, wrapWidth, AnchorAlign(alignment_)});
    if (!label) return;

    const Vec2 size = Vec2(label->width, label->height) / scale;
    const Vec2 at = frame.min + (frame.size - size) * AnchorFraction(alignment_);
    const std::array<Vec2, 4> corners = {
        ToPixels(target, frame, {at.x, at.y + size.y}), ToPixels(target, frame, at + size),
        ToPixels(target, frame, {at.x + size.x, at.y}), ToPixels(target, frame, at)};
    target.DrawLabel(*label, corners, c);
}

}  // namespace engine
