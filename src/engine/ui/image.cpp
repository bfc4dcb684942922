#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/polygon.h"
#include "engine/render/render_context.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::setFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->setSizeDelta(_sprite->nativeSize);
}

void Image::DrawGraphic(RenderContext& target, const RectFrame& frame, float groupAlpha) {
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0 || frame.size.x <= 0 || frame.size.y <= 0) return;
    if (_sprite) {
        const Vec2 mid = frame.min + frame.size * 0.5f;
        std::vector<Vec2> px;
        px.reserve(_sprite->points.size());
        for (const Vec2& p : _sprite->points)
            px.push_back(ToPixels(target, frame, mid + p * frame.size));
        target.FillTriangles(px, _sprite->triangles, c);
        return;
    }
    if (_fillMethod == FillMethod::Horizontal && _fillAmount <= 0) return;

    const Vec2 lo = frame.min, hi = frame.min + frame.size, mid = (lo + hi) * 0.5f;
    std::vector<Vec2> outline;
    switch (_shape) {
        case ShapeKind::Triangle:
            outline = {lo, {hi.x, lo.y}, {mid.x, hi.y}};
            break;
        case ShapeKind::Circle: {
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
    if (_fillMethod == FillMethod::Horizontal && _fillAmount < 1) {
        const float w = frame.size.x * _fillAmount;
        outline = _fillOrigin == FillOrigin::Left ? ClipX(outline, lo.x + w, true)
                                                  : ClipX(outline, hi.x - w, false);
    }
    auto fill = [&](std::vector<Vec2> part) {
        for (Vec2& p : part) p = ToPixels(target, frame, p);
        target.FillConvex(part, c);
    };
    if (_material && _material->shader() == Material::Shader::CutoffWipe) {
        // Mask |2u - 1| >= cut-off: a band of (1 - cut-off) / 2 of the width at either side.
        const float cutoff = std::clamp(_material->GetFloat("_Cutoff"), 0.0f, 1.0f);
        const float band = frame.size.x * (1 - cutoff) * 0.5f;
        if (band <= 0) return;
        fill(ClipX(outline, lo.x + band, true));
        fill(ClipX(outline, hi.x - band, false));
        return;
    }
    fill(std::move(outline));
}

}  // namespace engine
