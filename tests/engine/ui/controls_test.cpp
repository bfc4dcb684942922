/*
 * Drives buttons, toggles, sliders and a drag-taking parent with injected pointer events and
 * checks the resulting state and callbacks. Boxes sit on a canvas whose units equal screen pixels,
 * so positions on it serve directly as pointer positions. A pointer call injects one event and
 * runs one frame before it returns, so the expectations after it see the effect. Listeners write
 * to local counters or lists, which tell a change that notifies from one that stays silent.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;
using Kind = PointerEvent::Kind;
using testing_support::UiTest;

TEST_F(UiTest, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    Canvas& canvas = PixelCanvas();
    Image& image = Box(canvas.gameObject(), "Pause", {1180, 620}, {80, 80});
    Button& button = image.gameObject().AddComponent<Button>();
    // A label on the button is hit first and leads to the button.
    RectTransform& label = RectTransform::Create(image.gameObject(), "Label");
    label.Stretch();
    label.gameObject().AddComponent<Text>("II", 40, Color(0, 0, 0));
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    // The button spans x 1180..1260 and y 620..700, so (1220, 660) is its centre.
    Tap({1220, 660});
    EXPECT_EQ(clicks, 1);

    // Slides off before lifting: no click, and the press tint goes while off.
    Pointer(Kind::Down, {1220, 660});
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.currentTint(), button.colors().pressedColor);
    // (600, 300) is far outside the button. The press has to be dropped on this move already,
    // before the finger lifts.
    Pointer(Kind::Move, {600, 300});
    EXPECT_FALSE(button.isPressed());
    Pointer(Kind::Up, {600, 300});
    EXPECT_EQ(clicks, 1);

    // Starts elsewhere and ends on the button: no click either.
    Pointer(Kind::Down, {600, 300});
    Pointer(Kind::Move, {1220, 660});
    Pointer(Kind::Up, {1220, 660});
    EXPECT_EQ(clicks, 1);

    // The same tap that clicked at the start must now do nothing, and the tint follows the
    // disabled state rather than the press.
    button.setInteractable(false);
    Tap({1220, 660});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.currentTint(), button.colors().disabledColor);
}

TEST_F(UiTest, NonInteractableGroupBlocksClicksButStillCatchesThePointer) {
    Canvas& canvas = PixelCanvas();
    Image& under = Box(canvas.gameObject(), "Under", {0, 0}, {400, 400});
    int underClicks = 0;
    under.gameObject().AddComponent<Button>().onClick.Add([&] { ++underClicks; });
    RectTransform& dialog = RectTransform::Create(canvas.gameObject(), "Dialog");
    // Stretched over the canvas, the dialog has the same lower-left corner, so boxes inside it can
    // still be given in screen pixels.
    dialog.Stretch();
    CanvasGroup& group = dialog.gameObject().AddComponent<CanvasGroup>();
    Image& ok = Box(dialog.gameObject(), "Ok", {100, 100}, {100, 50});
    int okClicks = 0;
    ok.gameObject().AddComponent<Button>().onClick.Add([&] { ++okClicks; });

    group.setInteractable(false);
    // (150, 120) lies in both boxes: "Ok" covers 100..200 by 100..150 and "Under" covers 0..400
    // both ways.
    Tap({150, 120});
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(underClicks, 0);  // the dialog's button is on top and swallows the press
    // Interactable and blocking rays are separate settings: the disabled button is still the first
    // hit, which is why the one below gets nothing.
    EXPECT_EQ(EventSystem::current()->RaycastAll({150, 120}).front().gameObject, &ok.gameObject());

    group.setInteractable(true);
    Tap({150, 120});
    EXPECT_EQ(okClicks, 1);

    // A group that lets rays through hands the press to what lies below.
    group.setBlocksRaycasts(false);
    Tap({150, 120});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(UiTest, ToggleNotifiesOnChangeButNotWithoutNotify) {
    Canvas& canvas = PixelCanvas();
    Image& box = Box(canvas.gameObject(), "AutoRetry", {100, 100}, {60, 60});
    Image& check = Box(box.gameObject(), "Check", {10, 10}, {40, 40});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.setGraphic(&check);
    std::vector<bool> seen;
    toggle.onValueChanged.Add([&](bool v) { seen.push_back(v); });

    // Handing over the graphic is enough to bring it in line with the toggle's off state; no value
    // change is needed first.
    EXPECT_FALSE(check.enabled());
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    EXPECT_TRUE(seen.empty());

    // The check mark covers 110..150 both ways on the screen, so this tap lands on the child
    // graphic and has to reach the toggle on its parent. It turns the toggle from on to off and
    // records the first entry, false.
    Tap({130, 130});
    EXPECT_FALSE(toggle.isOn());
    toggle.setIsOn(false);  // unchanged: no notification
    toggle.setIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, SliderFollowsPressAndDragAndNotifiesOnlyWhenAsked) {
    Canvas& canvas = PixelCanvas();
    Image& track = Box(canvas.gameObject(), "Music", {200, 300}, {400, 40});
    RectTransform& fillArea = RectTransform::Create(track.gameObject(), "Fill Area");
    fillArea.Stretch();
    RectTransform& fill = RectTransform::Create(fillArea.gameObject(), "Fill");
    fill.gameObject().AddComponent<Image>(Color(0, 1, 0));
    // With no size of its own the fill is exactly as large as the span between its anchors, so
    // anchorMax.x alone shows the slider's value.
    fill.setSizeDelta({0, 0});
    Slider& slider = track.gameObject().AddComponent<Slider>(0.0f, 1.0f, 0.5f);
    slider.setFillRect(&fill);
    std::vector<float> seen;
    slider.onValueChanged.Add([&](float v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.5f);

    // The track runs from x 200 to 600, so the value is (300 - 200) / 400 = 0.25; x 500 gives 0.75
    // in the same way.
    Pointer(Kind::Down, {300, 320});  // a quarter along
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4);
    Pointer(Kind::Move, {500, 330});  // three quarters, no threshold for sliders
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4);
    // (900 - 200) / 400 = 1.75 is cut to 1. The pointer is also far below the track by now, yet
    // the drag stays with the slider.
    Pointer(Kind::Move, {900, 0});  // past the end: clamped
    Pointer(Kind::Up, {900, 0});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);
    // Down and the two moves make three entries: 0.25, 0.75 and 1. The release at an unchanged
    // place adds none. The assertion stops the test here on a mismatch, so back() is not called on
    // an empty list.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);

    // The silent setter still moves the fill; what it leaves out is the callback, so the list
    // keeps its three entries.
    slider.SetValueWithoutNotify(0.1f);
    EXPECT_FLOAT_EQ(slider.value(), 0.1f);
    EXPECT_NEAR(fill.anchorMax().x, 0.1f, 1e-6);
    slider.setValue(0.1f);  // unchanged
    EXPECT_EQ(seen.size(), 3u);
    slider.setValue(7);  // clamped into range
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(UiTest, DragTakenOverByAnEnclosingHandlerCancelsTheClick) {
    // A list that scrolls by dragging, holding a button.
    struct DragArea : PointerHandler {
        int drags = 0;
        bool handlesDrag() const override { return true; }
        void OnDrag(const PointerEventData&) override { ++drags; }
    };
    Canvas& canvas = PixelCanvas();
    Image& list = Box(canvas.gameObject(), "List", {0, 0}, {600, 600});
    DragArea& area = list.gameObject().AddComponent<DragArea>();
    Image& item = Box(list.gameObject(), "Level 1", {100, 100}, {200, 100});
    Button& button = item.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    Pointer(Kind::Down, {150, 150});
    Pointer(Kind::Move, {153, 150});  // below the threshold: still a press
    EXPECT_EQ(area.drags, 0);
    // Now 30 pixels from the press point, past the threshold: the drag goes to the list that holds
    // the button, and the button loses its press.
    Pointer(Kind::Move, {180, 150});
    EXPECT_EQ(area.drags, 1);
    EXPECT_FALSE(button.isPressed());
    // The finger lifts on the button again, at the very point of the press, so the missing click
    // comes from the takeover and not from where the release happened.
    Pointer(Kind::Up, {150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::current()->pressedObject() == nullptr);
}
