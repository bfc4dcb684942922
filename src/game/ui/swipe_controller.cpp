/*
 * Keeps a current page and the strip position that belongs to it, and moves the strip towards that
 * position. Buttons, keys and finished drags all go through Next, Previous or MovePage, which
 * start a tween and refresh indicators and background. A drag offsets the strip from the stored
 * target without changing it, so letting go early can return to it. Awake must run first, as it
 * sets the page range and measures the step.
 */
#include "game/ui/swipe_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
// A fifteenth of the screen's width: a deliberate swipe, not a wobble of a tap.
constexpr float kThresholdFraction = 1.0f / 15;
}  // namespace

SwipeController::SwipeController(Levels levels, SceneRefs refs)
    : _levels(std::move(levels)),
      _levelPagesRect(refs.levelPagesRect),
      _tweenTime(refs.tweenTime),
      _easeType(refs.easeType),
      _backgrounds(std::move(refs.backgrounds)),
      _background(refs.background),
      _nextButton(refs.nextButton),
      _previousButton(refs.previousButton),
      _extraPages(refs.extraPages),
      _startPage(refs.startPage) {
    for (engine::GameObject* o : refs.levelIndicator) _levelIndicator.emplace_back(o);
}

void SwipeController::Awake() {
    // At least one page is kept even with no levels, so the clamp below has a valid range.
    _maxPage = std::max(1, static_cast<int>(_levels.maxLevels) + _extraPages);
    _currentPage = std::clamp(_startPage, 1, _maxPage);
    if (engine::RectTransform* strip = _levelPagesRect.get())
        _firstPagePosition = engine::Vec3(strip->anchoredPosition(), 0);
    // Needs _firstPagePosition from above and sets the _pageStep that PagePosition uses below.
    MeasurePages();
    _targetPosition = PagePosition(_currentPage);
    if (engine::RectTransform* strip = _levelPagesRect.get())
        strip->setAnchoredPosition(engine::Vec2(_targetPosition));
    // The second argument tags the handler with this object, which lets OnDestroy remove it.
    if (_nextButton) _nextButton->onClick.Add([this] { Next(); }, this);
    if (_previousButton) _previousButton->onClick.Add([this] { Previous(); }, this);
    ChangeLevelIndicator();
    ChangeBackground();
}

void SwipeController::OnDestroy() {
    if (_nextButton) _nextButton->onClick.RemoveAll(this);
    if (_previousButton) _previousButton->onClick.RemoveAll(this);
}

// With the first page at x 0 and a strip 800 wide the step is -800, so page 3 puts the strip at
// -1600.
engine::Vec3 SwipeController::PagePosition(int page) const {
    return _firstPagePosition + _pageStep * static_cast<float>(page - 1);
}

void SwipeController::MeasurePages() {
    _measuredScreenWidth = engine::Screen::width();
    _dragThreshold = static_cast<float>(_measuredScreenWidth) * kThresholdFraction;
    engine::RectTransform* strip = _levelPagesRect.get();
    if (!strip) return;
    _measuredWidth = strip->rectSize().x;
    _pageStep = {-_measuredWidth, 0, 0};
    _lastPagePosition = PagePosition(_maxPage);
}

void SwipeController::Update() {
    engine::RectTransform* strip = _levelPagesRect.get();
    if (!strip) return;
    // Both widths are compared because the drag threshold comes from the screen and the page step
    // from the strip.
    if (engine::Screen::width() == _measuredScreenWidth && strip->rectSize().x == _measuredWidth)
        return;
    // The window changed: the pages are as wide as before in fractions of the strip, so the
    // strip stands on the same page at the new width.
    MeasurePages();
    _targetPosition = PagePosition(_currentPage);
    // A tween still running would carry the strip on to a target computed from the old width.
    _pageTween.Kill();
    strip->setAnchoredPosition(engine::Vec2(_targetPosition));
}

void SwipeController::Next() {
    if (_currentPage < _maxPage) {
        ++_currentPage;
        _targetPosition += _pageStep;
    } else {
        // Wrapping assigns the stored end position instead of adding a step, so the strip slides
        // back across all the pages.
        _currentPage = 1;
        _targetPosition = _firstPagePosition;
    }
    MovePage();
}

void SwipeController::Previous() {
    if (_currentPage > 1) {
        --_currentPage;
        _targetPosition -= _pageStep;
    } else {
        _currentPage = _maxPage;
        _targetPosition = _lastPagePosition;
    }
    MovePage();
}

void SwipeController::MovePage() {
    engine::RectTransform* strip = _levelPagesRect.get();
    if (strip) {
        _pageTween.Kill();
        _pageTween = engine::Tweens::Get()
                         .To(*strip, &engine::RectTransform::anchoredPosition,
                             &engine::RectTransform::setAnchoredPosition,
                             engine::Vec2(_targetPosition), _tweenTime)
                         .SetEase(_easeType)
                         .SetRealTime();
    }
    ChangeLevelIndicator();
    ChangeBackground();
}

void SwipeController::ChangeLevelIndicator() {
    for (std::size_t i = 0; i < _levelIndicator.size(); ++i)
        if (engine::GameObject* o = _levelIndicator[i].get())
            o->SetActive(static_cast<int>(i) + 1 == _currentPage);
}

void SwipeController::ChangeBackground() {
    engine::SpriteRenderer* background = _background.get();
    const std::size_t page = static_cast<std::size_t>(_currentPage - 1);
    // A page without a colour of its own keeps the previous one: with 3 colours, page 5 changes
    // nothing.
    if (background && page < _backgrounds.size()) background->setColor(_backgrounds[page]);
}

void SwipeController::OnBeginDrag(const engine::PointerEventData&) {
    _pageTween.Kill();
}

void SwipeController::OnDrag(const engine::PointerEventData& e) {
    engine::RectTransform* strip = _levelPagesRect.get();
    if (!strip) return;
    const float scale = strip->frame().canvasScale;
    // Pointer positions are divided by the canvas scale to get strip units: 90 pixels at scale 1.5
    // move the strip 60.
    const float dx = (e.position.x - e.pressPosition.x) / (scale > 0 ? scale : 1);
    strip->setAnchoredPosition({_targetPosition.x + dx, _targetPosition.y});
}

void SwipeController::OnEndDrag(const engine::PointerEventData& e) {
    const float dx = e.position.x - e.pressPosition.x;
    // Compared in unscaled pointer units, like the threshold: on a screen 1080 wide a drag must
    // exceed 72, and exactly 72 springs back. Dragging right brings in the page on the left, hence
    // Previous.
    if (std::abs(dx) > _dragThreshold) {
        if (dx > 0)
            Previous();
        else
            Next();
    } else {
        MovePage();
    }
}

}  // namespace game
