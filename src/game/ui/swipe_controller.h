#pragma once
// The strip of level pages in the games area: one page per level, turned by a swipe, by the
// next and previous buttons or by the arrow keys, with wrap-around at both ends. While a finger
// drags, the strip follows it; when it lets go the strip turns a page if the drag went further
// than a fifteenth of the screen's width, else springs back. Indicators and the background
// follow the page.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_handler.h"
#include "game/save/levels.h"

namespace engine {
class Button;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SwipeController : public engine::PointerHandler {
public:
    // The scene's pieces (behaviours and objects of the menu scene, not owned). The strip is
    // stretched over the page area with page i anchored i page widths to its right, so one page
    // step is the strip's width.
    struct SceneRefs {
        engine::RectTransform* levelPagesRect = nullptr;
        float tweenTime = 0.35f;
        engine::Ease easeType = engine::Ease::OutCubic;
        std::vector<engine::GameObject*> levelIndicator;  // shown on its own page only
        std::vector<engine::Color> backgrounds;           // one look per page
        engine::SpriteRenderer* background = nullptr;     // the full-screen backdrop
        engine::Button* nextButton = nullptr;
        engine::Button* previousButton = nullptr;
        // Pages after the shipped levels' (the player's levels and the Create card), and the
        // page shown first (from 1).
        int extraPages = 0;
        int startPage = 1;
    };

    SwipeController(Levels levels, SceneRefs refs);

    // 1 to the number of levels.
    int CurrentPage() const { return _currentPage; }
    int maxPage() const { return _maxPage; }
    float dragThreshold() const { return _dragThreshold; }

    void Next();
    void Previous();
    // Animates the strip to the current page, then shows its indicator and background.
    void MovePage();
    void ChangeLevelIndicator();
    void ChangeBackground();

    bool handlesDrag() const override { return true; }
    // The strip follows the finger while it drags.
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    // Sets up the pages on page 1 and binds the buttons.
    void Awake() override;
    // Keeps the page step equal to the strip's width when the window is resized.
    void Update() override;
    void OnDestroy() override;

private:
    void MeasurePages();
    engine::Vec3 PagePosition(int page) const;

    Levels _levels;
    engine::Vec3 _pageStep{0, 0, 0};
    engine::Ref<engine::RectTransform> _levelPagesRect;
    float _tweenTime;
    engine::Ease _easeType;
    std::vector<engine::Ref<engine::GameObject>> _levelIndicator;
    std::vector<engine::Color> _backgrounds;
    engine::Ref<engine::SpriteRenderer> _background;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _previousButton;
    int _extraPages = 0;
    int _startPage = 1;
    int _maxPage = 1;
    int _currentPage = 1;
    engine::Vec3 _targetPosition{0, 0, 0};
    engine::Vec3 _firstPagePosition{0, 0, 0};
    engine::Vec3 _lastPagePosition{0, 0, 0};
    float _dragThreshold = 0;
    engine::Tween _pageTween;
    float _measuredWidth = -1;
    int _measuredScreenWidth = -1;
};

}  // namespace game
