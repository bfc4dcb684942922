/*
 * Fits a tree of UI objects to the screen, draws it and finds what lies under a pointer.
 * DrawScreen and Raycast both start from rootFrame and share Walk, which derives each child's
 * frame, group state and mask clip from its parent's, so both use the same positions and order.
 * Only the topmost canvas of a branch does this work; nested ones return at once. The scale is
 * worked out from the current screen size on each call.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/render_context.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The screen rectangle (pixels, y up) that masks above a graphic leave it.
struct Clip {
    bool on = false;
    Vec2 min{0, 0}, max{0, 0};

    bool Contains(const Vec2& p) const {
        return !on || (p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y);
    }
    // The upright screen box around `frame`.
    static Clip Around(const RectFrame& frame) {
        // A rotated frame yields the box enclosing its corners, so a mask on it clips to that
        // larger box, not to the tilted shape.
        const auto corners = frame.ScreenCorners();
        Clip c{true, corners[0], corners[0]};
        for (const Vec2& p : corners) {
            c.min = glm::min(c.min, p);
            c.max = glm::max(c.max, p);
        }
        return c;
    }
    // Whether anything of `frame` can show through (a list's rows scrolled far out do not).
    bool Overlaps(const RectFrame& frame) const {
        if (!on) return true;
        const Clip box = Around(frame);
        return box.max.x >= min.x && box.max.y >= min.y && box.min.x <= max.x && box.min.y <= max.y;
    }
    // This clip narrowed to the upright box around `frame`.
    Clip Within(const RectFrame& frame) const {
        Clip c = Around(frame);
        if (on) {
            c.min = glm::max(c.min, min);
            // Keeps max from falling below min when two masks do not meet: with min.x raised to
            // 100 and max.x at 60, max.x becomes 100 and the width 0, not negative.
            c.max = glm::max(glm::min(c.max, max), c.min);
        }
        return c;
    }
    friend bool operator==(const Clip&, const Clip&) = default;
};

// Visits the live graphics of `o` (whose frame, groups and clip are given) and of everything
// below it, in draw order.
template <class F>
void Walk(const GameObject& o, const RectFrame& frame, const CanvasGroup::State& groups,
          const Clip& clip, int& depth, F&& visit) {
    // Only noted during the loop and applied to the children afterwards, so a mask does not clip
    // graphics on its own object, whatever the component order. `depth` is passed by reference, so
    // numbering runs on through the whole tree.
    bool masks = false;
    for (const auto& b : o.behaviours()) {
        if (!b->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(b.get()))
            visit(*g, frame, groups, clip, depth++);
        else if (dynamic_cast<RectMask*>(b.get()))
            masks = true;
    }
    const Clip below = masks ? clip.Within(frame) : clip;
    for (const auto& c : o.children()) {
        if (!c->activeInHierarchy()) continue;
        Walk(*c, RectTransform::ChildFrame(frame, *c), CanvasGroup::State::Below(groups, *c), below,
             depth, visit);
    }
}

}  // namespace

Canvas::Canvas(Vec2 referenceResolution, float matchWidthOrHeight, int sortingOrder)
    : ScreenLayer(sortingOrder),
      referenceResolution_(referenceResolution),
      match_(matchWidthOrHeight) {}

Canvas& Canvas::Create(std::string name, Vec2 referenceResolution, float matchWidthOrHeight,
                       int sortingOrder) {
    GameObject& o = GameObject::Create(std::move(name));
    o.setLayer(RectTransform::kUILayer);
    return o.AddComponent<Canvas>(referenceResolution, matchWidthOrHeight, sortingOrder);
}

void Canvas::Awake() {
    EventSystem::current();  // make sure pointer input reaches the controls
}

// Blends the width and height ratios on a log scale, so doubling one and halving the other cancel
// out at match 0.5. For a 1920x1080 reference on a 3840x1080 screen the logs are 1 and 0, giving
// 2^0.5 = 1.41. The floor of 1 pixel keeps log2 away from 0.
float Canvas::scaleFactor() const {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    const float logW = std::log2(w / referenceResolution_.x);
    const float logH = std::log2(h / referenceResolution_.y);
    return std::exp2(logW + (logH - logW) * match_);
}

Vec2 Canvas::size() const {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

// Puts the origin at the centre: a 1920x1080 canvas has its min at (-960, -540). In `toScreen` the
// scale applies to a point first and the move to the screen centre second, so that corner lands on
// pixel (0, 0).
RectFrame Canvas::rootFrame() const {
    const float s = scaleFactor();
    RectFrame f;
    f.size = size();
    f.min = -f.size * 0.5f;
    f.canvasScale = s;
    f.toScreen = glm::translate(Mat4(1.0f), Vec3(static_cast<float>(Screen::width()) / 2,
                                                 static_cast<float>(Screen::height()) / 2, 0));
    f.toScreen = glm::scale(f.toScreen, Vec3(s, s, 1));
    return f;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

// Climbs to the top without stopping at the first canvas, so the outermost one wins; null if there
// is none.
Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::DrawScreen(RenderContext& target) {
    if (!isRootCanvas()) return;  // drawn as part of the canvas above
    int depth = 0;
    // Remembers the clip last set, so SetClip is called only when it changes between graphics. It
    // starts as off, which presumes the target arrives without a clip.
    Clip applied;
    Walk(gameObject(), rootFrame(), CanvasGroup::State::At(gameObject()), Clip{}, depth,
         [&](Graphic& g, const RectFrame& f, const CanvasGroup::State& s, const Clip& clip, int) {
             if (!clip.Overlaps(f)) return;
             if (!(clip == applied)) {
                 applied = clip;
                 // Target pixels count y down from the top.
                 const int h = target.height();
                 // With a target height of 1080 and clip.max.y = 1000.5, the top edge becomes 1080
                 // - 1001 = 79.
                 const SDL_Rect r{static_cast<int>(std::floor(clip.min.x)),
                                  h - static_cast<int>(std::ceil(clip.max.y)),
                                  static_cast<int>(std::ceil(clip.max.x - clip.min.x)),
                                  static_cast<int>(std::ceil(clip.max.y - clip.min.y))};
                 target.SetClip(clip.on ? &r : nullptr);
             }
             g.DrawGraphic(target, f, s.alpha);
         });
    // Otherwise the last mask would also cut whatever is drawn next.
    if (applied.on) target.SetClip(nullptr);
}

void Canvas::Raycast(const Vec2& screen, std::vector<RaycastResult>& out) {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    // Collected apart from `out`, so that only this canvas's hits are reversed and entries already
    // there keep their place.
    std::vector<RaycastResult> hits;
    int depth = 0;
    Walk(gameObject(), rootFrame(), CanvasGroup::State::At(gameObject()), Clip{}, depth,
         [&](Graphic& g, const RectFrame& f, const CanvasGroup::State& s, const Clip& clip, int d) {
             // The clip test stops a graphic from being hit where a mask hides it.
             if (g.raycastTarget() && s.blocksRaycasts && clip.Contains(screen) &&
                 g.HitTest(f, screen))
                 hits.push_back({&g.gameObject(), &g, this, d, screen});
         });
    // Drawn last is on top.
    out.insert(out.end(), hits.rbegin(), hits.rend());
}

}  // namespace engine
