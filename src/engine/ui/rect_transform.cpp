/*
 * Turns anchors, pivot and Transform into a RectFrame. FrameOf climbs from the object to its root
 * canvas, or to the topmost object, and places each rectangle inside its parent's on the way back.
 * No result is kept here, so each query repeats the climb and sees the current anchors.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform& RectTransform::Create(GameObject& parent, std::string name) {
    GameObject& o = parent.CreateChild(std::move(name));
    o.setLayer(kUILayer);
    return o.AddComponent<RectTransform>();
}

void RectTransform::Stretch(float inset) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    // The inset comes off both ends of an axis: an inset of 10 makes the size 20 less than the
    // parent's.
    sizeDelta_ = {-2 * inset, -2 * inset};
}

RectFrame RectTransform::Place(const RectFrame& parent) const {
    const Vec2 span = anchorMax_ - anchorMin_;
    // With both anchors at one point the span is 0 and sizeDelta_ is the whole size. With anchors
    // 0 and 1, a parent 400 wide and a delta of -20 give 380.
    const Vec2 size = parent.size * span + sizeDelta_;
    // The anchored position is the pivot's offset from the anchors' point at the pivot fraction.
    const Vec2 anchorPoint = parent.min + parent.size * (anchorMin_ + span * pivot_);
    const Vec2 pivotAt = anchorPoint + anchoredPosition_;
    const Transform& t = transform();
    // The translation to the pivot comes first, so rotation and scale act about the pivot, the
    // local origin. `size` stays unscaled.
    Mat4 local = glm::translate(Mat4(1.0f), Vec3(pivotAt, 0));
    local = local * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    RectFrame f;
    f.toScreen = parent.toScreen * local;
    f.min = -pivot_ * size;
    f.size = size;
    f.canvasScale = parent.canvasScale;
    return f;
}

RectFrame RectTransform::ChildFrame(const RectFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    return rt ? rt->Place(parent) : parent;
}

RectFrame RectTransform::FrameOf(const GameObject& object) {
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->isRootCanvas())
        return c->rootFrame();
    // The default frame has an identity matrix and scale 1, so one unit is one pixel here.
    RectFrame parent;
    if (object.parent()) {
        parent = FrameOf(*object.parent());
    } else {
        parent.size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    }
    return ChildFrame(parent, object);
}

RectFrame RectTransform::frame() const {
    return FrameOf(gameObject());
}

}  // namespace engine
