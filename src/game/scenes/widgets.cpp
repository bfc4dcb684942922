/*
 * Builds interface pieces from small factory functions that create objects, place their rectangles
 * and add components, then hand back what the caller needs to go on with. The placing helpers make
 * a rectangle, the painting helpers put an image or a text on it, and the composite controls
 * combine both. The painting helper decides who gets the pointer: Decoration and Label switch
 * raycasting off and Fill does not, so a control can have one surface that catches touches. No
 * state is kept between calls.
 */
#include "game/scenes/widgets.h"

#include <array>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui/dialog_visibility.h"

namespace game::widgets {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::ShapeKind;
using engine::Text;
using engine::TextAnchor;
using engine::Vec2;

namespace {
// At 1 the scale follows the height alone: a 3200 x 1440 screen scales by 1440 / 1080 and is 2400
// units wide.
constexpr float kMatchHeight = 1;
}

engine::Canvas& MakeCanvas(const char* name, int order) {
    return engine::Canvas::Create(name, kReference, kMatchHeight, order);
}

engine::Canvas& MakeCanvasUnder(GameObject& parent, const char* name, int order) {
    GameObject& o = parent.CreateChild(name);
    o.setLayer(RectTransform::kUILayer);
    return o.AddComponent<engine::Canvas>(kReference, kMatchHeight, order);
}

// One point serves as both anchors and as the pivot, so `size` is the real size and edges can sit
// flush: anchor {1, 0.5} with `at` {0, 0} puts the right edge on the parent's right edge.
RectTransform& Rect(GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
    RectTransform& rt = RectTransform::Create(parent, name);
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setAnchoredPosition(at);
    rt.setSizeDelta(size);
    return rt;
}

RectTransform& At(GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
    RectTransform& rt = RectTransform::Create(parent, name);
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setPivot({0.5f, 0.5f});
    // Anchored positions grow upwards while callers measure down from the top, so the sign turns:
    // a centre of {0, 80} becomes {0, -80}.
    rt.setAnchoredPosition({centre.x, -centre.y});
    rt.setSizeDelta(size);
    return rt;
}

RectTransform& Row(GameObject& parent, const char* name, float y, Vec2 size) {
    return At(parent, name, {0, y}, size);
}

RectTransform& Stretched(GameObject& parent, const char* name, float inset) {
    RectTransform& rt = RectTransform::Create(parent, name);
    rt.Stretch(inset);
    return rt;
}

Image& Fill(RectTransform& rt, Color color, ShapeKind shape) {
    return rt.gameObject().AddComponent<Image>(color, shape);
}

Image& Decoration(RectTransform& rt, Color color, ShapeKind shape) {
    Image& image = Fill(rt, color, shape);
    image.setRaycastTarget(false);
    return image;
}

Text& Label(RectTransform& rt, std::string text, int size, Color color, TextAnchor alignment,
            bool bold) {
    Text& label = rt.gameObject().AddComponent<Text>(std::move(text), size, color, alignment);
    label.setBold(bold);
    // A tap on a caption must reach the image behind it, which MakeButton counts on.
    label.setRaycastTarget(false);
    return label;
}

engine::Button& MakeButton(RectTransform& rt, std::string text, Color color, int fontSize) {
    Fill(rt, color);
    engine::Button& button = rt.gameObject().AddComponent<engine::Button>();
    Label(Stretched(rt.gameObject(), "Label"), std::move(text), fontSize, kWhite,
          TextAnchor::MiddleCenter, true);
    return button;
}

Bar ProgressBar(RectTransform& rt, Color fillColor, float inset) {
    Fill(rt, kWell).setRaycastTarget(false);
    Image& image = Decoration(Stretched(rt.gameObject(), "Fill", inset), fillColor);
    image.setFillMethod(Image::FillMethod::Horizontal);
    image.setFillAmount(0);
    return {&rt.gameObject(), &image};
}

engine::Toggle& MakeToggle(RectTransform& row, std::string text) {
    // Invisible but still a pointer target: the box, well, mark and label are all passive, so this
    // image is what catches the touch across the row.
    Fill(row, kClear);
    RectTransform& box = Rect(row.gameObject(), "Box", {0, 0.5f}, {0, 0}, {72, 72});
    Image& frame = Decoration(box, kSoftWhite);
    // Insets count per side: in the 72-unit box the well is 60 wide, leaving a 6-unit frame, and
    // the check mark is 40.
    Decoration(Stretched(box.gameObject(), "Well", 6), kWell);
    Image& mark = Decoration(Stretched(box.gameObject(), "Checkmark", 16), kGold);
    // The label starts 24 units past the box and takes the rest: a 600-wide row leaves it 504. The
    // row's size must therefore be set before the call.
    RectTransform& label =
        Rect(row.gameObject(), "Label", {0, 0.5f}, {96, 0}, {row.sizeDelta().x - 96, 72});
    Label(label, std::move(text), 40, kWhite, TextAnchor::MiddleLeft);
    engine::Toggle& toggle = row.gameObject().AddComponent<engine::Toggle>(true);
    toggle.setTargetGraphic(&frame);
    toggle.setGraphic(&mark);
    return toggle;
}

Text& BarLabel(RectTransform& bar, int fontSize) {
    // The plate stays 6 units inside the bar at top and bottom (a 60-high bar gets 48), so the bar
    // must already be sized, and higher than 12.
    RectTransform& plate =
        Rect(bar.gameObject(), "Plate", {0.5f, 0.5f}, {0, 0}, {170, bar.sizeDelta().y - 12});
    Decoration(plate, kWell);
    return Label(Stretched(bar.gameObject(), "Percentage"), "0%", fontSize, kWhite,
                 TextAnchor::MiddleCenter, true);
}

engine::Slider& MakeSlider(GameObject& panel, const char* name, float y, std::string text) {
    RectTransform& row = Row(panel, name, y, {900, kTouch});
    RectTransform& label = Rect(row.gameObject(), "Label", {0, 0.5f}, {0, 0}, {300, kTouch});
    Label(label, std::move(text), 40, kWhite, TextAnchor::MiddleLeft);

    // The label's 300 and the slider's 560 leave a gap of 40 in the 900-wide row.
    RectTransform& area = Rect(row.gameObject(), "Slider", {1, 0.5f}, {0, 0}, {560, kTouch});
    Fill(area, kClear);
    RectTransform& track = RectTransform::Create(area.gameObject(), "Track");
    track.setAnchors({0, 0.5f}, {1, 0.5f});
    track.setSizeDelta({0, 18});
    Decoration(track, kWell);
    RectTransform& fillArea = Stretched(track.gameObject(), "Fill Area");
    RectTransform& fill = RectTransform::Create(fillArea.gameObject(), "Fill");
    fill.setSizeDelta({0, 0});
    Decoration(fill, kGold);
    RectTransform& handleArea = Stretched(area.gameObject(), "Handle Area");
    RectTransform& handle = RectTransform::Create(handleArea.gameObject(), "Handle");
    // The height is relative to the handle area: stretched over its 120 units, 56 - 120 = -64
    // brings it back to 56, equal to the width, so the knob is a true circle.
    handle.setSizeDelta({56, 56 - kTouch});
    Image& knob = Decoration(handle, kWhite, ShapeKind::Circle);

    engine::Slider& slider = area.gameObject().AddComponent<engine::Slider>(0.0f, 1.0f, 1.0f);
    slider.setFillRect(&fill);
    slider.setHandleRect(&handle);
    slider.setTargetGraphic(&knob);
    return slider;
}

void HideDialog(GameObject& canvas, const char* name) {
    // Switched off first, so that DialogVisibility joins an object that is already inactive and is
    // not there for this first switch-off.
    canvas.SetActive(false);
    canvas.AddComponent<DialogVisibility>(name);
}

RectTransform& Dialog(GameObject& canvas, const char* name, Vec2 size) {
    Fill(Stretched(canvas, "Backdrop"), kBackdrop);
    RectTransform& panel = Rect(canvas, name, {0.5f, 0.5f}, {0, 0}, size);
    Fill(panel, kPanelEdge);
    // The edge colour left showing around the face is the frame: a 1000 x 700 panel has a 988 x
    // 688 face.
    Decoration(Stretched(panel.gameObject(), "Face", 6), kPanel);
    return panel;
}

engine::Text& Title(RectTransform& panel, std::string text) {
    // Covers 35 to 125 units below the panel's top; a panel narrower than 900 is overhung by this
    // row.
    return Label(Row(panel.gameObject(), "Title", 80, {900, 90}), std::move(text), 68, kGold,
                 TextAnchor::MiddleCenter, true);
}

RectTransform& BuildFocusMark() {
    constexpr int kFocusMarkOrder = 95;
    constexpr float kLine = 6;
    GameObject& layer = MakeCanvas("Focus Canvas", kFocusMarkOrder).gameObject();
    // Moving or resizing this one rectangle carries the whole outline along, since the four lines
    // are anchored to its corners.
    RectTransform& mark = Rect(layer, "Focus Mark", {0, 0}, {0, 0}, {0, 0});
    const std::array<std::pair<Vec2, Vec2>, 4> edges{{
        {{0, 1}, {1, 1}},  // top
        {{0, 0}, {1, 0}},  // bottom
        {{0, 0}, {0, 1}},  // left
        {{1, 0}, {1, 1}},  // right
    }};
    for (const auto& [from, to] : edges) {
        RectTransform& edge = RectTransform::Create(mark.gameObject(), "Edge");
        edge.setAnchors(from, to);
        edge.setPivot(from);
        // The anchors already stretch a line along its side, so only the thickness is given: a 200
        // x 100 mark gets a 200 x 6 top line. With the pivot on the starting anchor, the lines lie
        // just inside the rectangle.
        edge.setSizeDelta(from.x == to.x ? Vec2(kLine, 0) : Vec2(0, kLine));
        Decoration(edge, kWhite);
    }
    mark.gameObject().SetActive(false);
    return mark;
}

}  // namespace game::widgets
