#pragma once
// A screen-space UI root drawn over the world. Its size in canvas units follows a reference
// resolution: the scale factor (pixels per canvas unit) blends the width ratio and the height
// ratio geometrically, by `matchWidthOrHeight` (0 = width, 1 = height). Children are drawn in
// hierarchy order, each object's graphics before its children; a canvas below another canvas is
// part of it.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/rect_frame.h"

namespace engine {

class Graphic;
class GameObject;

class Canvas : public ScreenLayer {
public:
    explicit Canvas(Vec2 referenceResolution = {1920, 1080}, float matchWidthOrHeight = 0.5f,
                    int sortingOrder = 0);
    Canvas(const Canvas&) = default;

    // A root object on the UI layer carrying a canvas.
    static Canvas& Create(std::string name, Vec2 referenceResolution = {1920, 1080},
                          float matchWidthOrHeight = 0.5f, int sortingOrder = 0);

    const Vec2& referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(const Vec2& r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m; }

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The canvas in canvas units.
    Vec2 size() const;
    // The canvas's own frame: centred on the screen, rectangle of size() around its centre.
    RectFrame rootFrame() const;
    // False for a canvas placed under another canvas.
    bool isRootCanvas() const;
    // The root canvas above or at `object`, or nullptr.
    static Canvas* RootOf(const GameObject& object);

    // Appends the raycast-target graphics under `screen`, topmost first.
    void Raycast(const Vec2& screen, std::vector<RaycastResult>& out);

    void Awake() override;
    void DrawScreen(RenderContext& target) override;

private:
    Vec2 referenceResolution_;
    float match_;
};

}  // namespace engine
