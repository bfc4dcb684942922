#pragma once
// The editor's hands on the level: the pointer over the level (everywhere no control is), two
// fingers, the wheel and the keys.
//  - A tap places the palette item in hand (or the start marker), else selects what it hits
//    (Shift adds to the selection); a tap on nothing clears it.
//  - A drag from something moves the selection (it, when it was not selected); from nothing it
//    pans the view, or selects a box with Shift or the Box toggle. A right or middle mouse drag
//    always pans. Two fingers pan and pinch to zoom; the wheel zooms.
//  - Arrows pan, + and - zoom, Delete deletes, R turns, Ctrl+D duplicates, Ctrl+Z undoes,
//    Ctrl+Y (or Ctrl+Shift+Z) redoes, Escape lets go of the tool and the selection. The controls
//    are walked by keys as in the menu (EditorKeyboardController).
// Places snap to half a unit, or a tenth with Shift or the Fine toggle.
#include <optional>

#include "engine/core/game_object.h"
#include "engine/ui/pointer_handler.h"
#include "game/editor/level_editor.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class EditorController : public engine::PointerHandler {
public:
    static constexpr float kMinHalfHeight = 2;
    static constexpr float kMaxHalfHeight = 60;

    // The editor's camera and the box being selected (scene objects, not owned).
    EditorController(engine::Camera* camera, engine::GameObject* selectionBox)
        : _camera(camera), _selectionBox(selectionBox) {}

    // The edits of the session in hand (the scene's buttons make theirs through it too).
    LevelEditor& editor() { return *_editor; }

    // The grid step now: fine with Shift held or the Fine toggle on.
    float Step() const;
    // A screen point (pixels, origin bottom-left) in level units.
    engine::Vec2 ToLevel(engine::Vec2 screen) const;
    // Zooms by `factor` (above 1: closer) around level point `around`.
    void Zoom(float factor, engine::Vec2 around);

    bool handlesPress() const override { return true; }
    bool handlesDrag() const override { return true; }
    bool handlesWheel() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
    void OnWheel(float notches) override;

    void Awake() override;
    void Update() override;

private:
    enum class Drag { None, Move, Pan, Box };
    void Keys();
    void Pinch();
    void ShowBox(engine::Vec2 a, engine::Vec2 b);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> _selectionBox;
    std::optional<LevelEditor> _editor;
    Drag _drag = Drag::None;
    engine::Vec2 _pressAt{0, 0};  // level point of the press
    engine::Vec2 _panFrom{0, 0};  // the view's centre when a pan began
    engine::Vec2 _pressScreen{0, 0};
    std::optional<EditorPick> _pressed;
    // Two fingers: their middle and spread the frame before.
    std::optional<std::pair<engine::Vec2, float>> _pinch;
};

}  // namespace game
