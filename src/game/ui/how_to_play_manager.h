#pragma once
// The how-to-play dialog: pages shown one at a time, a next button up to the last page and an
// exit button on it; the back button closes the dialog from any page.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class HowToPlayManager : public engine::Behaviour {
public:
    // The dialog's pieces (menu scene, not owned); at least two pages, in order.
    struct SceneRefs {
        engine::GameObject* canvas = nullptr;
        engine::RectTransform* backgroundRect = nullptr;  // pops in and out
        engine::Button* backButton = nullptr;
        engine::Button* nextButton = nullptr;
        engine::Button* exitButton = nullptr;
        std::vector<engine::GameObject*> tutorials;
    };

    explicit HowToPlayManager(SceneRefs refs);

    // Opens the dialog at its first page.
    void OpenCanvas();
    // The first page, with the next button.
    void DefaultTutorial();
    // The following page; on the last one the exit button replaces the next button.
    void OnNextButtonClicked();
    // Closes the dialog.
    void OnOkButtonClicked();
    void CloseCanvas();

    int tutorialIndex() const { return _tutorialIndex; }
    bool isOpen() const { return _open; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPage(int index, bool shown);

    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::RectTransform> _backgroundRect;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _exitButton;
    std::vector<engine::Ref<engine::GameObject>> _tutorials;
    int _tutorialIndex = 0;
    bool _open = false;
};

}  // namespace game
