/*
 * Draws an image from the first source that is set: picture, then sprite, then the plain shape.
 * Shape outlines are built in the frame's local units, cut by the horizontal fill and then by the
 * wipe material, and converted to pixels only when filled. Pictures and sprites return early, so
 * neither cut touches them.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/polygon.h"
#include "engine/render/render_context.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->setSizeDelta(sprite_->nativeSize);
}

void Image::DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) {
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0 || frame.size.x <= 0 || frame.size.y <= 0) return;
    if (picture_) {
        const Vec2 lo = frame.min, hi = frame.min + frame.size;
        target.DrawPicture(*picture_,
                           {ToPixels(target, frame, {lo.x, hi.y}), ToPixels(target, frame, hi),
                            ToPixels(target, frame, {hi.x, lo.y}), ToPixels(target, frame, lo)},
                           Color(1, 1, 1, c.a));
        return;
    }
    if (sprite_) {
        const Vec2 mid = frame.min + frame.size * 0.5f;
        std::vector<Vec2> px;
        px.reserve(sprite_->points.size());
        // Sprite points are fractions of the rectangle measured from its centre: (0.5, 0.5) lands
        // on the corner `hi`.
        for (const Vec2& p : sprite_->points)
            px.push_back(ToPixels(target, frame, mid + p * frame.size));
        target.FillTriangles(px, sprite_->triangles, c);
        return;
    }
    if (fillMethod_ == FillMethod::Horizontal && fillAmount_ <= 0) return;

    const Vec2 lo = frame.min, hi = frame.min + frame.size, mid = (lo + hi) * 0.5f;
    std::vector<Vec2> outline;
    switch (shape_) {
        case ShapeKind::Triangle:
            outline = {lo, {hi.x, lo.y}, {mid.x, hi.y}};
            break;
        case ShapeKind::Circle: {
            // Measured in pixels so that the canvas scale counts. Segments are about 4 pixels
            // long: a radius of 50 gives 79, a radius of 5 is raised to 12 and a radius of 100 is
            // held at 128.
            const Vec2 corner = ToPixels(target, frame, hi) - ToPixels(target, frame, lo);
            const float radius = std::max(std::abs(corner.x), std::abs(corner.y)) / 2;
            const int segments = std::clamp(
                static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * radius / 4)), 12, 128);
            outline = EllipseOutline(frame.size * 0.5f, segments);
            for (Vec2& p : outline) p += mid;
            break;
        }
        default:
            outline = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    }
    // At a width of 200 and an amount of 0.25, w is 50: a left origin keeps the first 50 units, a
    // right origin the last 50.
    if (fillMethod_ == FillMethod::Horizontal && fillAmount_ < 1) {
        const float w = frame.size.x * fillAmount_;
        outline = fillOrigin_ == FillOrigin::Left ? ClipX(outline, lo.x + w, true)
                                                  : ClipX(outline, hi.x - w, false);
    }
    auto fill = [&](std::vector<Vec2> part) {
        for (Vec2& p : part) p = ToPixels(target, frame, p);
        target.FillConvex(part, c);
    };
    // The bands are measured on the full frame, not on the filled part. At a width of 200, a
    // cut-off of 0.5 leaves 50 at either side, 0 makes the halves meet in the middle and 1 draws
    // nothing. Each band is filled separately because the two together are not convex.
    if (material_ && material_->shader() == Material::Shader::CutoffWipe) {
        // Mask |2u - 1| >= cut-off: a band of (1 - cut-off) / 2 of the width at either side.
        const float cutoff = std::clamp(material_->GetFloat("_Cutoff"), 0.0f, 1.0f);
        const float band = frame.size.x * (1 - cutoff) * 0.5f;
        if (band <= 0) return;
        fill(ClipX(outline, lo.x + band, true));
        fill(ClipX(outline, hi.x - band, false));
        return;
    }
    fill(std::move(outline));
}

}  // namespace engine
