/*
 * Turns pointer, touch, wheel and key input into view changes on the shared EditorSession and into
 * edits made through a LevelEditor. A press records the level point and what lies there, and the
 * click or drag that follows works from that record. OnBeginDrag picks the kind of drag, which
 * decides what OnDrag and OnEndDrag do, while a second finger hands control to Pinch. Awake
 * creates the editor, so it must run before any handler that uses it.
 */
#include "game/editor/editor_controller.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

using engine::Key;
using engine::Vec2;

// A notch of the wheel, a press of + or -: a tenth closer or farther.
constexpr float kZoomStep = 1.1f;
// An arrow key pans this part of the view's height.
constexpr float kPanPart = 0.1f;

engine::InputSystem& Input() {
    return engine::Engine::Get().Use<engine::InputSystem>();
}

}  // namespace

void EditorController::Awake() {
    _editor.emplace(EditorSession::Current());
}

float EditorController::Step() const {
    return EditorSession::Current().fine || Input().shiftHeld() ? LevelEditor::kFineStep
                                                                : LevelEditor::kStep;
}

Vec2 EditorController::ToLevel(Vec2 screen) const {
    // From the session's view rather than the camera, which follows it only at the end of the
    // frame: a drag that pans reads the view it has just set.
    const engine::Camera* camera = _camera.get();
    const EditorSession& s = EditorSession::Current();
    // Without a camera, or with one of no height, the point comes back unconverted, which also
    // avoids a division by zero below.
    if (!camera || camera->pixelHeight() <= 0) return screen;
    const Vec2 middle(static_cast<float>(camera->pixelWidth()) / 2,
                      static_cast<float>(camera->pixelHeight()) / 2);
    // The view is twice viewHalfHeight tall, and one scale serves both axes. With a half height of
    // 5 on 1000 pixels, a pixel is 0.01 units, so a point 100 pixels right of the middle lies 1
    // unit right of the centre.
    return s.viewCentre +
           (screen - middle) * (2 * s.viewHalfHeight / static_cast<float>(camera->pixelHeight()));
}

void EditorController::Zoom(float factor, Vec2 around) {
    EditorSession& s = EditorSession::Current();
    // Clamped before the centre moves, so at a limit the ratio is 1 and the view does not drift.
    // Zooming by 2 around x = 4 from centre 0 and half height 10 gives half height 5 and centre 4
    // + (0 - 4) * 0.5 = 2.
    const float half = std::clamp(s.viewHalfHeight / factor, kMinHalfHeight, kMaxHalfHeight);
    // The point under the pointer stays under it.
    s.viewCentre = around + (s.viewCentre - around) * (half / s.viewHalfHeight);
    // Set last, because the ratio above needs the old half height.
    s.viewHalfHeight = half;
}

void EditorController::OnPointerDown(const engine::PointerEventData& e) {
    _pressScreen = e.position;
    _pressAt = ToLevel(e.position);
    _pressed = _editor->PickAt(_pressAt);
}

void EditorController::OnPointerClick(const engine::PointerEventData& e) {
    // A release that ends a drag, or comes while two fingers are down, must not place or select.
    if (_drag != Drag::None || Input().touches().size() > 1) return;
    EditorSession& s = EditorSession::Current();
    const Vec2 at = LevelEditor::Snap(ToLevel(e.position), Step());
    if (s.placingMarker) {
        _editor->PlaceMarker(at);
        s.placingMarker = false;
    } else if (s.tool >= 0) {
        _editor->Place(s.tool, at);
    } else {
        // Uses what was under the press, not under the release, so a slight slip of the pointer
        // does not change the target.
        _editor->Select(_pressed, Input().shiftHeld());
    }
}

void EditorController::OnBeginDrag(const engine::PointerEventData& e) {
    EditorSession& s = EditorSession::Current();
    _panFrom = s.viewCentre;
    if (Input().touches().size() > 1) {
        _drag = Drag::None;
    } else if (_pressed && s.tool < 0 && !s.placingMarker) {
        // Something already selected keeps the whole selection, so the group moves together.
        if (!_editor->Selected(*_pressed)) _editor->Select(_pressed, Input().shiftHeld());
        _editor->BeginMove();
        _drag = Drag::Move;
    } else if (s.boxSelect || Input().shiftHeld()) {
        _drag = Drag::Box;
    } else {
        _drag = Drag::Pan;
    }
    // Handles the distance already covered when the drag is recognised, rather than waiting for
    // the next event.
    OnDrag(e);
}

void EditorController::OnDrag(const engine::PointerEventData& e) {
    // Two fingers pinch and pan (Pinch); the pointer follows either of them meanwhile.
    if (Input().touches().size() > 1) return;
    EditorSession& s = EditorSession::Current();
    switch (_drag) {
        case Drag::Move:
            // The offset is measured from the press each time, so snapping errors do not add up
            // from event to event.
            _editor->MoveTo(LevelEditor::Snap(ToLevel(e.position) - _pressAt, Step()));
            break;
        case Drag::Pan:
            // The level point pressed stays under the finger.
            s.viewCentre = _panFrom;
            // The centre is put back to where the pan began so that ToLevel measures in the same
            // view as the press; otherwise the pan of earlier events would be counted again. If
            // the press was at x = 2 and the pointer is now at 5 in that view, the centre moves 3
            // to the left.
            s.viewCentre = _panFrom - (ToLevel(e.position) - _pressAt);
            break;
        case Drag::Box:
            ShowBox(_pressAt, ToLevel(e.position));
            break;
        case Drag::None:
            break;
    }
}

void EditorController::OnEndDrag(const engine::PointerEventData& e) {
    if (_drag == Drag::Move) _editor->EndMove();
    if (_drag == Drag::Box) {
        _editor->SelectBox(_pressAt, ToLevel(e.position), Input().shiftHeld());
        if (engine::GameObject* box = _selectionBox.get()) box->SetActive(false);
    }
    _drag = Drag::None;
}

void EditorController::OnWheel(float notches) {
    // Notches multiply: two give a factor of 1.21, and one the other way gives 1 / 1.1.
    Zoom(std::pow(kZoomStep, notches), ToLevel(Input().pointerPosition()));
}

void EditorController::ShowBox(Vec2 a, Vec2 b) {
    engine::GameObject* box = _selectionBox.get();
    if (!box) return;
    box->SetActive(true);
    box->transform().setPosition({(a + b) * 0.5f, 0});
    // The drag may run in any direction, so the differences can be negative: from (4, 1) to (1, 3)
    // the size is (3, 2).
    if (auto* look = box->GetComponent<engine::SpriteRenderer>()) look->setSize(glm::abs(b - a));
}

void EditorController::Update() {
    Pinch();
    // A right or middle drag carries the level with the mouse.
    if (const Vec2 drag = Input().secondaryDrag(); drag != Vec2(0, 0))
        EditorSession::Current().viewCentre -= ToLevel(drag) - ToLevel({0, 0});
    Keys();
}

void EditorController::Pinch() {
    const std::vector<engine::Touch>& touches = Input().touches();
    if (touches.size() < 2) {
        _pinch.reset();
        return;
    }
    // A second finger during a move finishes that move here. Clearing the drag then keeps
    // OnEndDrag from ending it a second time.
    if (_drag == Drag::Move) _editor->EndMove();
    _drag = Drag::None;
    const Vec2 middle = (touches[0].position + touches[1].position) * 0.5f;
    // At least one pixel, because the next frame divides by this spread.
    const float spread = std::max(1.0f, glm::distance(touches[0].position, touches[1].position));
    // The first frame with two fingers has nothing to compare with and only records them. After
    // that, a spread going from 100 to 150 pixels zooms by 1.5.
    if (_pinch) {
        EditorSession& s = EditorSession::Current();
        s.viewCentre -= ToLevel(middle) - ToLevel(_pinch->first);
        Zoom(spread / _pinch->second, ToLevel(middle));
    }
    _pinch = {{middle, spread}};
}

void EditorController::Keys() {
    const engine::InputSystem& in = Input();
    EditorSession& s = EditorSession::Current();
    const bool ctrl = in.ctrlHeld();
    // A half height of 5 shows 10 units, so an arrow pans by 1 and the step on screen is the same
    // at every zoom.
    const float pan = s.viewHalfHeight * 2 * kPanPart;
    if (in.KeyPressed(Key::Left)) s.viewCentre.x -= pan;
    if (in.KeyPressed(Key::Right)) s.viewCentre.x += pan;
    if (in.KeyPressed(Key::Up)) s.viewCentre.y += pan;
    if (in.KeyPressed(Key::Down)) s.viewCentre.y -= pan;
    if (in.KeyPressed(Key::Plus)) Zoom(kZoomStep, s.viewCentre);
    if (in.KeyPressed(Key::Minus)) Zoom(1 / kZoomStep, s.viewCentre);
    if (in.KeyPressed(Key::Delete)) _editor->Delete();
    if (in.KeyPressed(Key::R)) _editor->Rotate(in.shiftHeld() ? 15.0f : 90.0f);
    if (ctrl && in.KeyPressed(Key::D)) _editor->Duplicate();
    if (ctrl && in.KeyPressed(Key::Z)) in.shiftHeld() ? _editor->Redo() : _editor->Undo();
    if (ctrl && in.KeyPressed(Key::Y)) _editor->Redo();
    if (in.KeyPressed(Key::Escape)) {
        s.tool = -1;
        s.placingMarker = false;
        s.selection.clear();
    }
}

}  // namespace game
