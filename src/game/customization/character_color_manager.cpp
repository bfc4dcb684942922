/*
 * Keeps a pending palette index for each of two colour slots and copies the picked colour into the
 * shared data at once. Clicks change only the pending index and that data; SaveColors writes both
 * indices to the store, and Initialize reads them back, which discards unsaved picks. Indices from
 * the store pass through LoadValue first, since the copying methods index the palette unchecked.
 */
#include "game/customization/character_color_manager.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/customization/character_customization.h"
#include "game/customization/customization_manager.h"
#include "game/customization/selection_frame.h"
#include "game/save/customization_data.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"

namespace game {

CharacterColorManager::CharacterColorManager(SceneRefs refs)
    : _customizationData(refs.customizationData),
      _characterCustomization(refs.characterCustomization),
      _arrayOfColor1Buttons(std::move(refs.arrayOfColor1Buttons)),
      _arrayOfColor2Buttons(std::move(refs.arrayOfColor2Buttons)),
      _color1Frame(refs.color1Frame),
      _color2Frame(refs.color2Frame) {}

void CharacterColorManager::Start() {
    Initialize();
    for (int i = 0; i < static_cast<int>(_arrayOfColor1Buttons.size()); ++i) {
        // Clearing first keeps a repeated Start from binding a second handler, but it also drops
        // handlers bound elsewhere.
        _arrayOfColor1Buttons[i]->onClick.Clear();
        // The index is captured by value because the click comes after the loop has ended.
        _arrayOfColor1Buttons[i]->onClick.Add([this, i] { OnColor1ButtonClicked(i); }, this);
    }
    for (int i = 0; i < static_cast<int>(_arrayOfColor2Buttons.size()); ++i) {
        _arrayOfColor2Buttons[i]->onClick.Clear();
        _arrayOfColor2Buttons[i]->onClick.Add([this, i] { OnColor2ButtonClicked(i); }, this);
    }
}

void CharacterColorManager::Initialize() {
    _color1Index = LoadValue(keys::kTopColour, true);
    _color2Index = LoadValue(keys::kBottomColour, false);
    ChangeColor1InScriptable(_color1Index);
    ChangeColor2InScriptable(_color2Index);
    SetFramesUI();
}

void CharacterColorManager::OnColor1ButtonClicked(int index) {
    CustomizationManager::MarkChanges();
    _color1Index = index;
    ChangeColor1InScriptable(index);
    // Has to follow the copy, since the preview takes its tint from the shared data.
    if (_characterCustomization) _characterCustomization->UpdateShapeColors();
    PutFrameOn(_color1Frame, _arrayOfColor1Buttons, index);
}

void CharacterColorManager::OnColor2ButtonClicked(int index) {
    CustomizationManager::CustomizationManager::MarkChanges();
    _color2Index = index;
    ChangeColor2InScriptable(index);
    if (_characterCustomization) _characterCustomization->UpdateShapeColors();
    PutFrameOn(_color2Frame, _arrayOfColor2Buttons, index);
}

void CharacterColorManager::ChangeColor1InScriptable(int index) {
    _customizationData->topColor = _customizationData->colors[static_cast<std::size_t>(index)];
}

void CharacterColorManager::ChangeColor2InScriptable(int index) {
    _customizationData->bottomColor = _customizationData->colors[static_cast<std::size_t>(index)];
}

void CharacterColorManager::SetFramesUI() {
    // Reads the store rather than _color1Index, so with an unsaved pick the frame goes back to the
    // saved colour.
    PutFrameOn(_color1Frame, _arrayOfColor1Buttons, LoadValue(keys::kTopColour, true));
    PutFrameOn(_color2Frame, _arrayOfColor2Buttons, LoadValue(keys::kBottomColour, false));
}

void CharacterColorManager::SaveColors() {
    SaveValue(_color1Index, keys::kTopColour);
    ChangeColor1InScriptable(_color1Index);
    SaveValue(_color2Index, keys::kBottomColour);
    ChangeColor2InScriptable(_color2Index);
}

std::int32_t CharacterColorManager::LoadValue(const FixedKey& key, bool isTopColor) const {
    const std::optional<std::int32_t> saved = SaveSystem::LoadValue(key);
    // The default skips the range check below, so the palette needs at least four colours for the
    // bottom slot's 3.
    if (!saved) return isTopColor ? _defaultColor1Index : _defaultColor2Index;
    const std::int32_t index = *saved;
    const auto count = static_cast<std::int32_t>(_customizationData->colors.size());
    // With 8 colours, a saved 7 is returned as it is, while 8 or -1 gives 0 for either slot, not
    // the slot's default. The store keeps the bad index until a save overwrites it.
    if (index >= 0 && index < count) return index;
    engine::Log::Info("saved colour {} under \"{}\" is not one of the {} colours; using colour 0",
                      index, key.name, count);
    return 0;
}

void CharacterColorManager::SaveValue(std::int32_t value, const FixedKey& key) {
    SaveSystem::SaveValue(value, key);
}

}  // namespace game
