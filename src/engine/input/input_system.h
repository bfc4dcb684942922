#pragma once
// Gathers pointer input once per frame: SDL finger and mouse events and the Space/Up keys when a
// window is open, and scripted events injected by headless runs and tests. Each event is raised
// on `onPointer` (the UI listens there) and then fed to the enabled action maps (a wheel turn
// only to the UI). The menu keys (arrows, Tab, Enter, Space, Escape) are gathered beside them, to
// be asked about during the frame.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/module.h"
#include "engine/input/pointer_event.h"

namespace engine {

class InputActionMap;

// The keys the menus answer to (BackTab: Tab with Shift). Up and Space also stand in for the
// finger.
// Z and X place and take back a practice checkpoint in a level; E opens the level editor from the
// games area. The rest are the editor's: Plus and Minus (also = and the keypad's), Delete (also
// Backspace), D, R and Y.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    Tab,
    BackTab,
    Enter,
    Space,
    Escape,
    Z,
    X,
    E,
    Plus,
    Minus,
    Delete,
    D,
    R,
    Y,
    Count
};

// A finger on a touch screen (every one of them, beyond the one that acts as the pointer).
struct Touch {
    long long id = 0;
    Vec2 position{0, 0};  // screen pixels, origin bottom-left
    bool operator==(const Touch&) const = default;
};

class InputSystem : public Module {
public:
    InputSystem();
    ~InputSystem() override;

    void PollInput() override;

    // This frame's pointer events, in order.
    const std::vector<PointerEvent>& events() const { return frameEvents_; }
    // Raised for each pointer event during PollInput, before the action maps see it.
    Event<const PointerEvent&> onPointer;

    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }

    // Queues an event for the next PollInput (scripted fingers, tests).
    void Inject(const PointerEvent& e) { injected_.push_back(e); }

    // Whether `key` was pressed (or repeated by holding it) during this frame's input.
    bool KeyPressed(Key key) const { return keysThisFrame_[static_cast<int>(key)]; }
    // Queues a press of `key` for the next PollInput (scripted runs, tests).
    void InjectKey(Key key) { injectedKeys_.push_back(key); }

    // Whether Shift or Ctrl (Command on a Mac) is held now.
    bool shiftHeld() const { return shift_ || injectedShift_; }
    bool ctrlHeld() const { return ctrl_ || injectedCtrl_; }
    // Holds Shift and Ctrl down (or lets them go) from the next PollInput on (scripted runs).
    void InjectModifiers(bool shift, bool ctrl) {
        injectedShift_ = shift;
        injectedCtrl_ = ctrl;
    }

    // Every finger on the screen now, in the order they went down: two of them pinch and pan.
    const std::vector<Touch>& touches() const { return touches_; }
    // Puts a finger down at (or moves it to) `position`, or lifts it, at the next PollInput.
    void InjectTouch(long long id, Vec2 position, bool down) {
        injectedTouches_.push_back({{id, position}, down});
    }
    // How far the mouse moved this frame with its right or middle button held (pixels, y up):
    // nothing to the UI or the action maps, a view's pan to whoever asks.
    Vec2 secondaryDrag() const { return secondaryDrag_; }
    void InjectSecondaryDrag(Vec2 delta) { injectedSecondaryDrag_ += delta; }

    // Text entry, for a focused text field: while it is on, typed text and Backspace are
    // gathered and the keys stop standing in for the finger and the menu keys (Escape still
    // counts).
    void setTextEntry(bool on);
    // What was typed during this frame's input, in order: UTF-8 text, with a '\b' for each
    // press of Backspace.
    const std::string& typedText() const { return typedThisFrame_; }
    // Queues typing for the next PollInput (scripted runs, tests), in the same form.
    void InjectText(std::string_view text) { injectedText_ += text; }

    // The files dropped on the window during this frame's input, as paths, in order.
    const std::vector<std::string>& droppedFiles() const { return droppedThisFrame_; }
    // Queues a dropped file for the next PollInput (scripted runs, tests).
    void InjectDrop(std::string path) { injectedDrops_.push_back(std::move(path)); }

    // Maps register themselves on construction; not owned.
    void AddMap(InputActionMap& map);
    void RemoveMap(InputActionMap& map);

private:
    void PumpSdl();
    void Dispatch(const PointerEvent& e);

    std::vector<PointerEvent> frameEvents_;
    std::vector<PointerEvent> injected_;
    std::array<bool, static_cast<int>(Key::Count)> keysThisFrame_{};
    std::vector<Key> injectedKeys_;
    bool textEntry_ = false;
    std::string typedThisFrame_;
    std::string injectedText_;
    std::vector<std::string> droppedThisFrame_;
    std::vector<std::string> injectedDrops_;
    std::vector<InputActionMap*> maps_;
    void Touched(const Touch& touch, bool down);

    bool shift_ = false, ctrl_ = false;
    bool injectedShift_ = false, injectedCtrl_ = false;
    std::vector<Touch> touches_;
    std::vector<std::pair<Touch, bool>> injectedTouches_;
    bool secondaryHeld_ = false;
    Vec2 secondaryDrag_{0, 0};
    Vec2 injectedSecondaryDrag_{0, 0};
    bool held_ = false;
    bool keyHeld_ = false;
    Vec2 position_{0, 0};
};

}  // namespace engine
