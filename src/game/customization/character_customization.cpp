/*
 * Drives the shape tabs, the preview and the five pending picks. Showing a tab swaps the tab
 * images and containers, then UpdateShape draws the saved shape of that set; a shape click changes
 * the pending index, and for cube and ship also the preview and frame. The tint comes from the
 * shared data that the colour picker writes before it calls UpdateShapeColors. SaveStyles writes
 * all five indices, picked or not, so Initialize has to load them first, or the initial zeros
 * would replace the saved shapes.
 */
#include "game/customization/character_customization.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/customization/customization_manager.h"
#include "game/customization/selection_frame.h"
#include "game/save/save_system.h"

namespace game {

namespace {

constexpr int kCoinTab = static_cast<int>(ShapeSet::Coin);

}  // namespace

CharacterCustomization::CharacterCustomization(SceneRefs refs)
    : _customizationData(refs.customizationData),
      _firstShapeImage(refs.firstShapeImage),
      _secondShapeImage(refs.secondShapeImage),
      _arrayOfShapeButtons(refs.arrayOfShapeButtons),
      _arrayOfButtons(std::move(refs.arrayOfButtons)),
      _arrayOfShapeContainers(refs.arrayOfShapeContainers),
      _arrayOfSelectedButton(refs.arrayOfSelectedButton),
      _selectedButton(std::move(refs.selectedButton)),
      _unselectedButton(std::move(refs.unselectedButton)),
      _arrayOfFrames(refs.arrayOfFrames) {}

void CharacterCustomization::Start() {
    Initialize();
    for (int tab = 0; tab < kShapeSetCount; ++tab)
        if (engine::Button* b = _arrayOfShapeButtons[tab])
            b->onClick.Add([this, tab] { OnShapeButtonClicked(tab); }, this);
    using Handler = void (CharacterCustomization::*)(int);
    // Indexed by tab, so the order has to match ShapeSet: cube, ship, ball, UFO, coin. A swapped
    // pair would store one tab's picks in another set's index.
    constexpr std::array<Handler, kShapeSetCount> kHandlers = {
        &CharacterCustomization::OnCubeButtonClicked, &CharacterCustomization::OnShipButtonClicked,
        &CharacterCustomization::OnCircleButtonClicked, &CharacterCustomization::OnUFOButtonClicked,
        &CharacterCustomization::OnCoinButtonClicked};
    for (int tab = 0; tab < kShapeSetCount; ++tab) {
        const auto& buttons = _arrayOfButtons[tab]._arraysOfButtons;
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
            buttons[i]->onClick.Clear();
            // The handler and i are captured by value, because the click comes long after the
            // loops have ended.
            buttons[i]->onClick.Add([this, handler = kHandlers[tab], i] { (this->*handler)(i); },
                                    this);
        }
    }
}

void CharacterCustomization::Initialize() {
    _selectedShape = 0;
    OnShapeButtonClicked(0);
    // OnShapeButtonClicked reaches UpdateShape only if the tab has a container; this call fills
    // the preview and frame without one too.
    UpdateShape();
    _cubeIndex = SavedShapeIndex(*_customizationData, ShapeSet::Cube);
    _shipIndex = SavedShapeIndex(*_customizationData, ShapeSet::Ship);
    _circleIndex = SavedShapeIndex(*_customizationData, ShapeSet::Ball);
    _ufoIndex = SavedShapeIndex(*_customizationData, ShapeSet::UFO);
    _coinIndex = SavedShapeIndex(*_customizationData, ShapeSet::Coin);
}

void CharacterCustomization::OnShapeButtonClicked(int index) {
    _selectedShape = index;
    // The coin is never seen as a character: its tab shows the shapes without a preview.
    if (engine::Image* preview = _firstShapeImage.get())
        preview->gameObject().SetActive(index != kCoinTab);
    for (int i = 0; i < kShapeSetCount; ++i) {
        // A tab without a container is skipped whole, its tab image included.
        if (!_arrayOfShapeContainers[i]) continue;
        const bool shown = i == index;
        if (engine::Image* tab = _arrayOfSelectedButton[i])
            tab->setSprite(shown ? _selectedButton : _unselectedButton);
        _arrayOfShapeContainers[i]->SetActive(shown);
        if (shown) UpdateShape();
    }
}

void CharacterCustomization::UpdateShape() {
    if (_selectedShape < 0 || _selectedShape >= kShapeSetCount) return;
    const auto set = static_cast<ShapeSet>(_selectedShape);
    // Reads the save, not the pending index: with shape 1 saved and shape 3 picked, showing the
    // tab again draws 1 while the pending index stays 3.
    const std::int32_t index = SavedShapeIndex(*_customizationData, set);
    // The coin tab has no preview, but its frame still marks the saved coin.
    if (set != ShapeSet::Coin) {
        ShowInPreview(ShapesOf(*_customizationData, set)[static_cast<std::size_t>(index)]);
        if (engine::Image* first = _firstShapeImage.get()) {
            // kPreviewScale has four entries, one per form, so the coin tab must not get here. The
            // ship, tab 1, gets 1.5 on all three axes.
            const float scale = kPreviewScale[static_cast<std::size_t>(_selectedShape)];
            first->transform().setLocalScale({scale, scale, scale});
        }
    }
    MoveFrame(_selectedShape, index);
    UpdateShapeColors();
}

void CharacterCustomization::OnCubeButtonClicked(int index) {
    PickShownShape(ShapeSet::Cube, _cubeIndex, index);
}

void CharacterCustomization::OnShipButtonClicked(int index) {
    PickShownShape(ShapeSet::Ship, _shipIndex, index);
}

// `pending` refers to the set's own index member, which lets one body serve both forms. The frame
// moves in the tab on show, so this relies on the click coming from the set's own tab. `index` is
// not range checked: a row may have no more buttons than its set has shapes.
void CharacterCustomization::PickShownShape(ShapeSet set, std::int32_t& pending, int index) {
    CustomizationManager::MarkChanges();
    pending = index;
    ShowInPreview(ShapesOf(*_customizationData, set)[static_cast<std::size_t>(index)]);
    MoveFrame(_selectedShape, index);
    UpdateShapeColors();
}

void CharacterCustomization::OnCircleButtonClicked(int index) {
    CustomizationManager::MarkChanges();
    _circleIndex = index;
}

void CharacterCustomization::OnUFOButtonClicked(int index) {
    CustomizationManager::MarkChanges();
    _ufoIndex = index;
}

void CharacterCustomization::OnCoinButtonClicked(int index) {
    CustomizationManager::MarkChanges();
    _coinIndex = index;
}

void CharacterCustomization::SaveStyles() {
    SaveSystem::SaveValue(_cubeIndex, ShapeKey(ShapeSet::Cube));
    SaveSystem::SaveValue(_shipIndex, ShapeKey(ShapeSet::Ship));
    SaveSystem::SaveValue(_circleIndex, ShapeKey(ShapeSet::Ball));
    SaveSystem::SaveValue(_ufoIndex, ShapeKey(ShapeSet::UFO));
    SaveSystem::SaveValue(_coinIndex, ShapeKey(ShapeSet::Coin));
}

void CharacterCustomization::UpdateShapeColors() {
    if (engine::Image* first = _firstShapeImage.get())
        first->setColor(_customizationData->topColor);
    if (engine::Image* second = _secondShapeImage.get())
        second->setColor(_customizationData->bottomColor);
}

// No default label, so a compiler can warn about a set without a case. Cube leaves the switch and
// ends at the last return.
std::int32_t CharacterCustomization::PendingIndex(ShapeSet set) const {
    switch (set) {
        case ShapeSet::Ship:
            return _shipIndex;
        case ShapeSet::Ball:
            return _circleIndex;
        case ShapeSet::UFO:
            return _ufoIndex;
        case ShapeSet::Coin:
            return _coinIndex;
        case ShapeSet::Cube:
            break;
    }
    return _cubeIndex;
}

void CharacterCustomization::ShowInPreview(const ShapesSprites& shape) {
    // Either image may be missing. The sprite is set before the resize so that the new sprite
    // decides the size; the scale set by UpdateShape is left alone, so a pick keeps its tab's
    // scale.
    for (auto [image, sprite] : {std::pair{_firstShapeImage.get(), shape.firstPart},
                                 std::pair{_secondShapeImage.get(), shape.secondPart}}) {
        if (!image) continue;
        image->setSprite(sprite);
        image->SetNativeSize();
    }
}

void CharacterCustomization::MoveFrame(int tab, std::int32_t index) {
    const auto t = static_cast<std::size_t>(tab);
    PutFrameOn(_arrayOfFrames[t], _arrayOfButtons[t]._arraysOfButtons, index);
}

}  // namespace game
