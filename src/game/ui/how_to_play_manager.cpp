/*
 * Drives a paged dialog from one index, _tutorialIndex, which says which page is visible. Opening
 * resets the pages and buttons and then pops the canvas in; each next click moves one page on, and
 * reaching the last page swaps the next button for the exit button. The _open flag follows the
 * result of the pop-in and pop-out calls, not the canvas itself.
 */
#include "game/ui/how_to_play_manager.h"

#include "engine/ui/button.h"
#include "game/ui/menu_animation_util.h"

namespace game {

HowToPlayManager::HowToPlayManager(SceneRefs refs)
    : _canvas(refs.canvas),
      _backgroundRect(refs.backgroundRect),
      _backButton(refs.backButton),
      _nextButton(refs.nextButton),
      _exitButton(refs.exitButton) {
    for (engine::GameObject* page : refs.tutorials) _tutorials.emplace_back(page);
}

void HowToPlayManager::Awake() {
    // Back and exit share one handler, so both close the dialog the same way.
    if (_backButton) _backButton->onClick.Add([this] { OnOkButtonClicked(); }, this);
    if (_exitButton) _exitButton->onClick.Add([this] { OnOkButtonClicked(); }, this);
    if (_nextButton) _nextButton->onClick.Add([this] { OnNextButtonClicked(); }, this);
}

void HowToPlayManager::OnDestroy() {
    for (auto* b : {&_backButton, &_exitButton, &_nextButton})
        if (*b) (*b)->onClick.RemoveAll(this);
}

// An index out of range or a page already gone is ignored, so callers need not check either.
void HowToPlayManager::ShowPage(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(_tutorials.size()))
        if (engine::GameObject* page = _tutorials[index].get()) page->SetActive(shown);
}

void HowToPlayManager::OpenCanvas() {
    // The reset comes first, so the dialog never pops in on the page where it was last left.
    DefaultTutorial();
    if (MenuAnimationUtil::AnimateGameMenuIn(_backgroundRect, _canvas)) _open = true;
}

void HowToPlayManager::DefaultTutorial() {
    _tutorialIndex = 0;
    for (int i = 0; i < static_cast<int>(_tutorials.size()); ++i) ShowPage(i, i == 0);
    if (_nextButton) _nextButton->gameObject().SetActive(true);
    if (_exitButton) _exitButton->gameObject().SetActive(false);
}

void HowToPlayManager::OnNextButtonClicked() {
    const int count = static_cast<int>(_tutorials.size());
    if (_tutorialIndex + 1 >= count) return;  // already on the last page
    ShowPage(_tutorialIndex, false);
    ++_tutorialIndex;
    ShowPage(_tutorialIndex, true);
    // With 3 pages, the click that moves the index from 1 to 2 makes both sides 3 and swaps the
    // buttons.
    if (count == _tutorialIndex + 1) {
        if (_nextButton) _nextButton->gameObject().SetActive(false);
        if (_exitButton) _exitButton->gameObject().SetActive(true);
    }
}

void HowToPlayManager::OnOkButtonClicked() {
    CloseCanvas();
}

void HowToPlayManager::CloseCanvas() {
    // The flag drops as the pop-out starts, while the canvas stays visible until the animation
    // completes.
    if (MenuAnimationUtil::AnimateGameMenuOut(_backgroundRect, _canvas)) _open = false;
}

}  // namespace game
