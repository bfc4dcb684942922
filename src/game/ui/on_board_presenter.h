#pragma once
// The welcome screen: a few pages about the game, each with a pulsing continue button that turns
// to the next page (the last one closes the screen), and a privacy-policy button that opens the
// policy in the browser.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class OnBoardModel;

class OnBoardPresenter : public engine::Behaviour {
public:
    // The screen's pieces (menu scene, not owned): one continue button per page.
    struct SceneRefs {
        OnBoardModel* onBoardModel = nullptr;
        engine::GameObject* canvas = nullptr;
        engine::RectTransform* panel = nullptr;  // pops in and out
        engine::Button* privacyButton = nullptr;
        std::vector<engine::GameObject*> pages;
        std::vector<engine::Button*> continueButtons;
    };

    OnBoardPresenter(SceneRefs refs, std::string privacyPolicyURL);

    void setModel(OnBoardModel* model);

    // Opens the screen at the model's page.
    void Open();
    // Continue on page `page`: the next page, or the screen closes after the last.
    void OnContinueButtonClicked(int page);
    void Close();
    void OnPrivacyButtonClicked();

    int shownPage() const { return _shownPage; }
    bool isOpen() const { return _open; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPage(int page);

    engine::Ref<OnBoardModel> m_onBoardModel;
    engine::Ref<engine::GameObject> m_canvas;
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::Button> m_privacyButton;
    std::vector<engine::Ref<engine::GameObject>> m_arrayOfPages;
    std::vector<engine::Ref<engine::Button>> m_arrayOfContinueButtons;
    std::string _privacyPolicyURL;
    int _shownPage = 0;
    bool _open = false;
};

}  // namespace game
