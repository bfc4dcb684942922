/*
 * Switches between the menu's areas and keeps the bar's highlight in step. Start binds the
 * buttons, works out the two icon heights and shows the games tab through the same path as a
 * click. That path first asks _pendingChanges, if set, and a pending change leaves the shown tab
 * as it is and opens the dialog instead.
 */
#include "game/ui/ui_menu_manager.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/level_stats_manager.h"
#include "game/ui/swipe_controller.h"

namespace game {

UIMenuManager::UIMenuManager(SceneRefs refs)
    : _levelStatsManager(refs.levelStatsManager),
      _swipeController(refs.swipeController),
      _levelStatsButton(refs.levelStatsButton),
      _rateUsButton(refs.rateUsButton) {
    for (int i = 0; i < kTabCount; ++i) {
        _tabButtons[i] = refs.tabButtons[i];
        _selectedImages[i] = refs.selectedImages[i];
        _menuAreas[i] = refs.menuAreas[i];
        _midImages[i] = refs.midImages[i];
    }
}

engine::Button* UIMenuManager::rateUsButton() const {
    return _rateUsButton.get();
}

void UIMenuManager::Start() {
    for (int i = 0; i < kTabCount; ++i)
        if (engine::Button* b = _tabButtons[i].get())
            b->onClick.Add([this, i] { OnBottomButtonClicked(i); }, this);
    if (engine::Button* b = _levelStatsButton.get())
        b->onClick.Add([this] { OnLevelStatsButtonClicked(); }, this);
    // Both heights come from the first tab's icon and apply to all of them: at y 10, the chosen
    // icon stands at 15.
    const float y = _midImages[0] ? _midImages[0]->anchoredPosition().y : 0;
    _unselected = {0, y, 0};
    _selected = {0, y + kSelectedRise, 0};
    _menuClickedIndex = Games;
    OnBottomButtonClicked(Games);
}

void UIMenuManager::OnDestroy() {
    for (auto& b : _tabButtons)
        if (b) b->onClick.RemoveAll(this);
    if (_levelStatsButton) _levelStatsButton->onClick.RemoveAll(this);
}

void UIMenuManager::OnBottomButtonClicked(int tabIndex) {
    if (tabIndex < 0 || tabIndex >= kTabCount) return;
    if (_pendingChanges && _pendingChanges->HasPendingChanges()) {
        // Recorded before the dialog opens, so MenuClickedIndex() already names the requested tab.
        _menuClickedIndex = tabIndex;
        _pendingChanges->OpenPendingChangesDialog();
        return;
    }
    for (int i = 0; i < kTabCount; ++i)
        if (engine::GameObject* area = _menuAreas[i].get()) area->SetActive(i == tabIndex);
    _shownTab = tabIndex;
    ActivateSelectedObject(tabIndex);
}

void UIMenuManager::ActivateSelectedObject(int tabIndex) {
    for (int i = 0; i < kTabCount; ++i) {
        if (engine::GameObject* highlight = _selectedImages[i].get())
            highlight->SetActive(i == tabIndex);
        if (engine::RectTransform* icon = _midImages[i].get()) {
            const engine::Vec3& at = i == tabIndex ? _selected : _unselected;
            // Sets an absolute height and keeps the icon's own x, so choosing the same tab twice
            // does not raise it further.
            icon->setAnchoredPosition({icon->anchoredPosition().x, at.y});
        }
    }
}

void UIMenuManager::OnLevelStatsButtonClicked() {
    LevelStatsManager* stats = _levelStatsManager.get();
    SwipeController* swipe = _swipeController.get();
    // Pages count from 1 but the index passed on counts from 0: page 3 asks for 2.
    if (stats && swipe) stats->UpdateUIElements(swipe->CurrentPage() - 1);
}

}  // namespace game
