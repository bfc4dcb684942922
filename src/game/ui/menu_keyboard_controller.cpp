/*
 * Polls the keyboard once per update and passes each key to the manager that already handles the
 * matching touch action. Checks run from the outermost layer inwards: loading screens block
 * everything, then an open dialog takes the input, then the tab and page keys apply.
 */
#include "game/ui/menu_keyboard_controller.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "game/ui/async_loader.h"
#include "game/ui/games_ui_manager.h"
#include "game/ui/loader_manager.h"
#include "game/ui/swipe_controller.h"
#include "game/ui/ui_menu_manager.h"

namespace game {

MenuKeyboardController::MenuKeyboardController(UIMenuManager* menu, SwipeController* swipe,
                                               GamesUIManager* games)
    : _menu(menu), _swipe(swipe), _games(games) {}

void MenuKeyboardController::Update() {
    const engine::InputSystem* input = engine::Engine::Get().Find<engine::InputSystem>();
    if (!input) return;
    const AsyncLoader* loading = AsyncLoader::Instance();
    const LoaderManager* busy = LoaderManager::Instance();
    if ((loading && loading->isAsyncLoaderOpen()) || (busy && busy->isShowing())) return;

    // Newest first: if A and then B were added and both are open, Escape closes B, and A needs
    // another press.
    for (auto it = _dialogs.rbegin(); it != _dialogs.rend(); ++it) {
        if (!it->isOpen || !it->isOpen()) continue;
        // A dialog takes the keys: only Escape, which closes it.
        if (input->KeyPressed(engine::Key::Escape) && it->close) it->close();
        // Returning even without Escape keeps the arrows and Enter from acting on the pages
        // beneath the dialog.
        return;
    }
    UIMenuManager* menu = _menu.get();
    if (!menu) return;
    if (input->KeyPressed(engine::Key::Escape) && menu->shownTab() != UIMenuManager::Games)
        menu->OnBottomButtonClicked(UIMenuManager::Games);
    // The tab is asked for again, since Escape may just have changed it.
    if (menu->shownTab() != UIMenuManager::Games) return;
    SwipeController* swipe = _swipe.get();
    if (!swipe) return;
    if (input->KeyPressed(engine::Key::Left)) swipe->Previous();
    if (input->KeyPressed(engine::Key::Right)) swipe->Next();
    if (input->KeyPressed(engine::Key::Enter))
        if (GamesUIManager* games = _games.get())
            games->OnPlayButtonClicked(swipe->CurrentPage() - 1);
}

}  // namespace game
