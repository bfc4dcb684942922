#include "game/ui/menu_keyboard_controller.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/async_loader.h"
#include "game/ui/games_ui_manager.h"
#include "game/ui/loader_manager.h"
#include "game/ui/swipe_controller.h"
#include "game/ui/ui_menu_manager.h"

namespace game {

using engine::Key;

namespace {

// How far the focus mark stands out around the focused control, in canvas units.
constexpr float kMarkMargin = 10;

}  // namespace

MenuKeyboardController::MenuKeyboardController(UIMenuManager* menu, SwipeController* swipe,
                                               GamesUIManager* games,
                                               engine::RectTransform* focusMark)
    : _menu(menu), _swipe(swipe), _games(games), _focusMark(focusMark) {}

bool MenuKeyboardController::MoveOrPress() {
    const engine::InputSystem& input = *engine::Engine::Get().Find<engine::InputSystem>();
    if (input.KeyPressed(Key::Tab)) _focus.Step(1);
    if (input.KeyPressed(Key::BackTab)) _focus.Step(-1);
    const bool tabbed = input.KeyPressed(Key::Tab) || input.KeyPressed(Key::BackTab);
    if (!_focus.focused()) return tabbed;
    const int sideways = input.KeyPressed(Key::Right) - input.KeyPressed(Key::Left);
    if (sideways != 0 && !_focus.Adjust(sideways)) _focus.Move({sideways, 0});
    if (input.KeyPressed(Key::Up)) _focus.Move({0, 1});
    if (input.KeyPressed(Key::Down)) _focus.Move({0, -1});
    if (input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space)) _focus.Press();
    return true;
}

void MenuKeyboardController::Update() {
    const engine::InputSystem* input = engine::Engine::Get().Find<engine::InputSystem>();
    if (!input) return;
    const AsyncLoader* loading = AsyncLoader::Instance();
    const LoaderManager* busy = LoaderManager::Instance();
    if ((loading && loading->isAsyncLoaderOpen()) || (busy && busy->isShowing())) return;

    for (auto it = _dialogs.rbegin(); it != _dialogs.rend(); ++it) {
        if (!it->isOpen || !it->isOpen()) continue;
        // A dialog takes the keys: its own controls (the backdrop keeps the rest out of reach),
        // and Escape, which closes it.
        if (input->KeyPressed(Key::Escape) && it->close)
            it->close();
        else
            MoveOrPress();
        return;
    }
    UIMenuManager* menu = _menu.get();
    if (!menu) return;
    if (input->KeyPressed(Key::Escape)) {
        _focus.Focus(nullptr);
        if (menu->shownTab() != UIMenuManager::Games)
            menu->OnBottomButtonClicked(UIMenuManager::Games);
        return;
    }
    if (input->KeyPressed(Key::E) && menu->shownTab() == UIMenuManager::Games)
        if (GamesUIManager* games = _games.get()) {
            games->OpenEditor();
            return;
        }
    if (MoveOrPress() || menu->shownTab() != UIMenuManager::Games) return;
    SwipeController* swipe = _swipe.get();
    if (!swipe) return;
    if (input->KeyPressed(Key::Left)) swipe->Previous();
    if (input->KeyPressed(Key::Right)) swipe->Next();
    if (input->KeyPressed(Key::Enter))
        if (GamesUIManager* games = _games.get())
            games->OnPlayButtonClicked(swipe->CurrentPage() - 1);
}

void MenuKeyboardController::LateUpdate() {
    PlaceMark(_focusMark.get(), _focus.focused());
}

void MenuKeyboardController::PlaceMark(engine::RectTransform* mark,
                                       const engine::Selectable* control) {
    if (!mark) return;
    engine::GameObject* layer = mark->gameObject().parent();
    mark->gameObject().SetActive(control != nullptr);
    if (!control || !layer) return;
    // The control's screen rectangle, in the mark's canvas from its lower-left corner.
    engine::Vec2 min, max;
    engine::KeyboardFocus::ScreenRect(*control, min, max);
    const engine::RectFrame canvas = engine::RectTransform::FrameOf(*layer);
    engine::Vec2 a, b;
    if (!canvas.ToLocal(min, a) || !canvas.ToLocal(max, b)) return;
    mark->setAnchoredPosition(a - canvas.min - engine::Vec2(kMarkMargin));
    mark->setSizeDelta(b - a + engine::Vec2(2 * kMarkMargin));
}

}  // namespace game
