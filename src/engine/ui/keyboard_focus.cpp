/*
 * Lets a keyboard walk and operate the controls that a pointer could press. Reachability is worked
 * out afresh on each call from the screen rectangle and the event system's hit test, so no list of
 * controls is kept that could go stale. Step and Move choose the focus from that list, while Press
 * and Adjust act on the control that holds it.
 */
#include "engine/ui/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

Vec2 Centre(const Selectable& control) {
    Vec2 min, max;
    KeyboardFocus::ScreenRect(control, min, max);
    return (min + max) * 0.5f;
}

// Runs the cheap checks first and the hit test last. Only the centre is tested, so a control
// covered just at its edges still counts.
bool CanReach(Selectable& control) {
    if (!control.IsInteractable()) return false;
    Vec2 min, max;
    KeyboardFocus::ScreenRect(control, min, max);
    if (max.x - min.x <= 0 || max.y - min.y <= 0) return false;
    // Off the screen (a level page beside the one shown) no finger reaches it either.
    const Vec2 centre = (min + max) * 0.5f;
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::windowWidth()) ||
        centre.y > static_cast<float>(Screen::windowHeight()))
        return false;
    return EventSystem::current()->PressHandlerAt(centre) == &control;
}

}  // namespace

void KeyboardFocus::ScreenRect(const Selectable& control, Vec2& min, Vec2& max) {
    const RectFrame frame = RectTransform::FrameOf(control.gameObject());
    // Starts inside out, so the first corner sets both ends. A rotated control gets the upright
    // box around its corners.
    min = Vec2(std::numeric_limits<float>::max());
    max = -min;
    for (const Vec2& c : frame.ScreenCorners()) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
}

std::vector<Selectable*> KeyboardFocus::Reachable() {
    std::vector<Selectable*> out;
    for (Selectable* s : Engine::Get().world().FindObjectsOfType<Selectable>())
        if (CanReach(*s)) out.push_back(s);
    // Reading order: rows from the top (controls whose centres lie within a few pixels share
    // a row), then left to right.
    std::vector<std::pair<Vec2, Selectable*>> placed;
    // Centres are worked out once here rather than at each comparison of the sort.
    for (Selectable* s : out) placed.emplace_back(Centre(*s), s);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y - b.first.y) > 4) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    for (std::size_t i = 0; i < placed.size(); ++i) out[i] = placed[i].second;
    return out;
}

Selectable* KeyboardFocus::focused() const {
    Selectable* s = focused_.get();
    // An unreachable control is hidden from callers but not forgotten: the focus shows again once
    // it can be reached.
    return s && CanReach(*s) ? s : nullptr;
}

void KeyboardFocus::Step(int step) {
    const std::vector<Selectable*> all = Reachable();
    if (all.empty()) {
        focused_ = nullptr;
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    const auto at = std::find(all.begin(), all.end(), focused());
    // With no focus, start just outside the list: -1 + 1 gives the first control, n - 1 the last.
    std::ptrdiff_t i = at == all.end() ? (step > 0 ? -1 : n) : at - all.begin();
    // C++ remainders keep the sign, hence the added n: with 5 controls, stepping back from 0 gives
    // -1, then 4.
    i = ((i + step) % n + n) % n;
    focused_ = all[static_cast<std::size_t>(i)];
}

bool KeyboardFocus::Move(Vec2 direction) {
    Selectable* from = focused();
    if (!from) {
        Step(1);
        return focused_.get() != nullptr;
    }
    const Vec2 origin = Centre(*from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : Reachable()) {
        if (s == from) continue;
        const Vec2 d = Centre(*s) - origin;
        const float along = glm::dot(d, direction);
        // Skips what lies behind or level with the focused control; for a unit `direction` it must
        // be over one pixel ahead.
        if (along <= 1) continue;
        // Straight ahead counts more than off to the side.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Going right, a control 100 pixels straight ahead scores 100 and beats one at (40, 40),
        // which scores 40 + 2 * 40 = 120.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // With no candidate the focus stays where it was.
    if (best) focused_ = best;
    return best != nullptr;
}

bool KeyboardFocus::Adjust(int steps) {
    auto* slider = dynamic_cast<Slider*>(focused());
    if (!slider) return false;
    // On a range of 0 to 5 a step is 0.5, so `steps` of -2 lowers the value by 1.
    const float step = (slider->maxValue() - slider->minValue()) / 10;
    slider->setValue(slider->value() + static_cast<float>(steps) * step);
    return true;
}

bool KeyboardFocus::Press() {
    Selectable* s = focused();
    if (!s || dynamic_cast<Slider*>(s)) return false;
    PointerEventData e;
    e.position = e.pressPosition = Centre(*s);
    // Calls the control directly, past the event system, whose own press state stays untouched.
    s->OnPointerDown(e);
    s->OnPointerUp(e);
    // The control (or what it opened) may be gone: click only one still reachable.
    if (Selectable* still = focused_.get(); still == s) s->OnPointerClick(e);
    return true;
}

}  // namespace engine
