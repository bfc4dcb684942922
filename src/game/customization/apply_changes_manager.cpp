/*
 * Runs the dialog about unapplied picks, with the customisation manager's flag as the answer to
 * whether there are any. Discard clears the flag and keep also saves; both then start a sequence
 * that closes the dialog, waits out the animation and presses the menu's clicked tab again. The
 * flag is cleared before that press, so HasPendingChanges no longer reports the old picks when the
 * menu handles it.
 */
#include "game/customization/apply_changes_manager.h"

#include "engine/ui/button.h"
#include "game/customization/customization_manager.h"
#include "game/ui/menu_animation_util.h"

namespace game {

ApplyChangesManager::ApplyChangesManager(const SceneRefs& refs)
    : _uiMenuManager(refs.uiMenuManager),
      _backgroundRect(refs.backgroundRect),
      _canvas(refs.canvas),
      _discardButton(refs.discardButton),
      _keepButton(refs.keepButton) {}

void ApplyChangesManager::Awake() {
    if (engine::Button* b = _discardButton.get())
        b->onClick.Add([this] { OnDiscardButtonClicked(); }, this);
    if (engine::Button* b = _keepButton.get())
        b->onClick.Add([this] { OnKeepButtonClicked(); }, this);
}

bool ApplyChangesManager::HasPendingChanges() const {
    const CustomizationManager* manager = CustomizationManager::Instance();
    return manager && manager->HasChanges();
}

void ApplyChangesManager::OpenPendingChangesDialog() {
    if (MenuAnimationUtil::AnimateGameMenuIn(_backgroundRect, _canvas)) _open = true;
}

void ApplyChangesManager::OnDiscardButtonClicked() {
    if (CustomizationManager* manager = CustomizationManager::Instance())
        manager->SetHasChanges(false);
    CloseCanvas();
}

void ApplyChangesManager::OnKeepButtonClicked() {
    if (CustomizationManager* manager = CustomizationManager::Instance()) {
        manager->SetHasChanges(false);
        manager->SaveCharacterData();
    }
    CloseCanvas();
}

void ApplyChangesManager::CloseCanvas() {
    StartSequence(CloseThenSwitch());
}

void ApplyChangesManager::Dismiss() {
    // The open flag follows the helper's answer: when it returns false, the flag keeps its old
    // value.
    if (MenuAnimationUtil::AnimateGameMenuOut(_backgroundRect, _canvas)) _open = false;
}

engine::Sequence ApplyChangesManager::CloseThenSwitch() {
    Dismiss();
    // Waits in real time, so a stopped time scale does not hold up the tab switch.
    co_await engine::WaitForSecondsRealtime(MenuAnimationUtil::kDuration);
    if (UIMenuManager* menu = _uiMenuManager.get())
        menu->OnBottomButtonClicked(menu->MenuClickedIndex());
}

}  // namespace game
