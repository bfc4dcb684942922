#include "engine/ui/canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Visits the live graphics of `o` (whose frame and groups are given) and of everything below
// it, in draw order.
template <class F>
void Walk(const GameObject& o, const RectFrame& frame, const CanvasGroup::State& groups, int& depth,
          F&& visit) {
    for (const auto& b : o.behaviours())
        if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->isActiveAndEnabled())
            visit(*g, frame, groups, depth++);
    for (const auto& c : o.children()) {
        if (!c->activeInHierarchy()) continue;
        Walk(*c, RectTransform::ChildFrame(frame, *c), CanvasGroup::State::Below(groups, *c), depth,
             visit);
    }
}

}  // namespace

Canvas::Canvas(Vec2 referenceResolution, float matchWidthOrHeight, int sortingOrder)
    : ScreenLayer(sortingOrder),
      _referenceResolution(referenceResolution),
      _match(matchWidthOrHeight) {}

Canvas& Canvas::Create(std::string name, Vec2 referenceResolution, float matchWidthOrHeight,
                       int sortingOrder) {
    GameObject& o = GameObject::Create(std::move(name));
    o.setLayer(RectTransform::kUILayer);
    return o.AddComponent<Canvas>(referenceResolution, matchWidthOrHeight, sortingOrder);
}

void Canvas::Awake() {
    EventSystem::current();  // make sure pointer input reaches the controls
}

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
    const float logW = std::log2(w / _referenceResolution.x);
    const float logH = std::log2(h / _referenceResolution.y);
    return std::exp2(logW + (logH - logW) * _match);
}

Vec2 Canvas::size() const {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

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

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::DrawScreen(RenderContext& target) {
    if (!isRootCanvas()) return;  // drawn as part of the canvas above
    int depth = 0;
    Walk(gameObject(), rootFrame(), CanvasGroup::State::At(gameObject()), depth,
         [&](Graphic& g, const RectFrame& f, const CanvasGroup::State& s, int) {
             g.DrawGraphic(target, f, s.alpha);
         });
}

void Canvas::Raycast(const Vec2& screen, std::vector<RaycastResult>& out) {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    std::vector<RaycastResult> hits;
    int depth = 0;
    Walk(gameObject(), rootFrame(), CanvasGroup::State::At(gameObject()), depth,
         [&](Graphic& g, const RectFrame& f, const CanvasGroup::State& s, int d) {
             if (g.raycastTarget() && s.blocksRaycasts && g.HitTest(f, screen))
                 hits.push_back({&g.gameObject(), &g, this, d, screen});
         });
    // Drawn last is on top.
    out.insert(out.end(), hits.rbegin(), hits.rend());
}

}  // namespace engine
