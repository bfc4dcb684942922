/*
 * Drives a paged screen from button clicks. Awake binds each continue button with its own index,
 * and a click shows the page after that index or closes the screen. Open takes its first page from
 * the model, and the open flag changes only when the menu animation helper returns true.
 */
#include "game/ui/on_board_presenter.h"

#include "engine/net/open_url.h"
#include "engine/ui/button.h"
#include "game/ui/menu_animation_util.h"
#include "game/ui/on_board_model.h"

namespace game {

OnBoardPresenter::OnBoardPresenter(SceneRefs refs, std::string privacyPolicyURL)
    : m_onBoardModel(refs.onBoardModel),
      m_canvas(refs.canvas),
      _panel(refs.panel),
      m_privacyButton(refs.privacyButton),
      _privacyPolicyURL(std::move(privacyPolicyURL)) {
    for (engine::GameObject* page : refs.pages) m_arrayOfPages.emplace_back(page);
    for (engine::Button* b : refs.continueButtons) m_arrayOfContinueButtons.emplace_back(b);
}

void OnBoardPresenter::setModel(OnBoardModel* model) {
    m_onBoardModel = model;
}

void OnBoardPresenter::Awake() {
    // Each listener captures its index by value, so button i speaks for page i; a null button is
    // skipped without shifting the others.
    for (std::size_t i = 0; i < m_arrayOfContinueButtons.size(); ++i)
        if (engine::Button* b = m_arrayOfContinueButtons[i].get())
            b->onClick.Add([this, i] { OnContinueButtonClicked(static_cast<int>(i)); }, this);
    if (m_privacyButton) m_privacyButton->onClick.Add([this] { OnPrivacyButtonClicked(); }, this);
}

void OnBoardPresenter::OnDestroy() {
    for (auto& b : m_arrayOfContinueButtons)
        if (b) b->onClick.RemoveAll(this);
    if (m_privacyButton) m_privacyButton->onClick.RemoveAll(this);
}

// An index outside the list hides all the pages.
void OnBoardPresenter::ShowPage(int page) {
    _shownPage = page;
    for (int i = 0; i < static_cast<int>(m_arrayOfPages.size()); ++i)
        if (engine::GameObject* p = m_arrayOfPages[i].get()) p->SetActive(i == page);
}

void OnBoardPresenter::Open() {
    const OnBoardModel* model = m_onBoardModel.get();
    ShowPage(model ? model->pageIndex() : 0);
    if (MenuAnimationUtil::AnimateGameMenuIn(_panel, m_canvas)) _open = true;
}

// Steps from the clicked button's page, not from _shownPage: with three pages, page 1 leads to 2,
// and page 2 closes.
void OnBoardPresenter::OnContinueButtonClicked(int page) {
    if (page + 1 < static_cast<int>(m_arrayOfPages.size()))
        ShowPage(page + 1);
    else
        Close();
}

void OnBoardPresenter::Close() {
    if (MenuAnimationUtil::AnimateGameMenuOut(_panel, m_canvas)) _open = false;
}

void OnBoardPresenter::OnPrivacyButtonClicked() {
    engine::OpenUrl(_privacyPolicyURL);
}

}  // namespace game
