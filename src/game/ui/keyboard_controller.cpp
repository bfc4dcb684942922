/*
 * Routes each frame's key presses to one receiver: the topmost open dialog, or the scene's
 * ScreenKeys when none is open. Update picks the receiver and MoveOrPress turns keys into focus
 * moves and presses on the shared _focus. LateUpdate then lays the mark over whatever control
 * holds that focus.
 */
#include "game/ui/keyboard_controller.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/async_loader.h"
#include "game/ui/loader_manager.h"

namespace game {

using engine::Key;

namespace {

// How far the focus mark stands out around the focused control, in canvas units.
constexpr float kMarkMargin = 10;

}  // namespace

KeyboardController::KeyboardController(engine::RectTransform* focusMark) : _focusMark(focusMark) {}

bool KeyboardController::MoveOrPress(const engine::InputSystem& input, bool arrowsAndSpace) {
    if (input.KeyPressed(Key::Tab)) _focus.Step(1);
    if (input.KeyPressed(Key::BackTab)) _focus.Step(-1);
    const bool tabbed = input.KeyPressed(Key::Tab) || input.KeyPressed(Key::BackTab);
    // With nothing focused only Tab counts as used, which leaves Enter free for the dialog's main
    // action.
    if (!_focus.focused()) return tabbed;
    if (arrowsAndSpace) {
        // The key states subtract to 1, -1 or 0, so Left and Right together cancel out. Adjust
        // gets the step first, and the focus moves sideways only when it declines.
        const int sideways = input.KeyPressed(Key::Right) - input.KeyPressed(Key::Left);
        if (sideways != 0 && !_focus.Adjust(sideways)) _focus.Move({sideways, 0});
        if (input.KeyPressed(Key::Up)) _focus.Move({0, 1});
        if (input.KeyPressed(Key::Down)) _focus.Move({0, -1});
    }
    if (input.KeyPressed(Key::Enter) || (arrowsAndSpace && input.KeyPressed(Key::Space)))
        _focus.Press();
    return true;
}

void KeyboardController::Update() {
    const engine::InputSystem* input = engine::Engine::Get().Find<engine::InputSystem>();
    if (!input) return;
    const AsyncLoader* loading = AsyncLoader::Instance();
    const LoaderManager* busy = LoaderManager::Instance();
    if ((loading && loading->isAsyncLoaderOpen()) || (busy && busy->isShowing())) return;

    // Walked from the last added, so the topmost open dialog is found first. The return below
    // holds even when no key was used, keeping the keys from dialogs underneath and from the
    // scene.
    for (auto it = _dialogs.rbegin(); it != _dialogs.rend(); ++it) {
        if (!it->isOpen || !it->isOpen()) continue;
        if (input->KeyPressed(Key::Escape) && it->close)
            it->close();
        else if (!MoveOrPress(*input) && input->KeyPressed(Key::Enter) && it->enter)
            it->enter();
        return;
    }
    ScreenKeys(*input);
}

void KeyboardController::LateUpdate() {
    PlaceMark();
}

void KeyboardController::PlaceMark() {
    engine::RectTransform* mark = _focusMark.get();
    if (!mark) return;
    engine::Selectable* control = _focus.focused();
    engine::GameObject* layer = mark->gameObject().parent();
    // Set before the early return, so the mark disappears as soon as nothing is focused.
    mark->gameObject().SetActive(control != nullptr);
    if (!control || !layer) return;
    // The control's screen rectangle, in the mark's canvas from its lower-left corner.
    engine::Vec2 min, max;
    engine::KeyboardFocus::ScreenRect(*control, min, max);
    const engine::RectFrame canvas = engine::RectTransform::FrameOf(*layer);
    engine::Vec2 a, b;
    if (!canvas.ToLocal(min, a) || !canvas.ToLocal(max, b)) return;
    // Measured from the canvas's lower-left corner. With canvas.min (-400, -300), a (100, 50) and
    // b (300, 110), the mark sits at (490, 340) and is 220 by 80: the margin is added on both
    // sides.
    mark->setAnchoredPosition(a - canvas.min - engine::Vec2(kMarkMargin));
    mark->setSizeDelta(b - a + engine::Vec2(2 * kMarkMargin));
}

}  // namespace game
