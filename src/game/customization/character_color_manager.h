#pragma once
// The two colour pickers of the character area: one button per palette entry for the first
// (top) colour and one for the second (bottom), each row with its selection frame. A pick is
// copied into the shared customisation data at once, where the forms, the progress bar and the
// preview read it; the palette indices are saved only by SaveColors.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/save/save_key.h"

namespace engine {
class Button;
}

namespace game {

class CharacterCustomization;
struct CustomizationData;

class CharacterColorManager : public engine::Behaviour {
public:
    // Palette indices used when none is saved: the first colour and the fourth.
    static constexpr std::int32_t _defaultColor1Index = 0;
    static constexpr std::int32_t _defaultColor2Index = 3;

    // Set in the scene: the run's customisation data (written), the shape picker and the area's
    // buttons and frames (menu scene objects). Button i of a row stands for palette entry i.
    struct SceneRefs {
        CustomizationData* customizationData = nullptr;
        CharacterCustomization* characterCustomization = nullptr;
        std::vector<engine::Button*> arrayOfColor1Buttons;
        std::vector<engine::Button*> arrayOfColor2Buttons;
        engine::GameObject* color1Frame = nullptr;
        engine::GameObject* color2Frame = nullptr;
    };
    explicit CharacterColorManager(SceneRefs refs);

    // Loads the saved indices, copies their colours into the shared data and places the frames.
    // The menu scene runs it when it loads, so a level started from the menu shows them.
    void Initialize();
    void OnColor1ButtonClicked(int index);
    void OnColor2ButtonClicked(int index);
    // Copy palette entry `index` into topColor / bottomColor.
    void ChangeColor1InScriptable(int index);
    void ChangeColor2InScriptable(int index);
    // Puts both frames on the saved colours.
    void SetFramesUI();
    // Saves both pending indices and applies them.
    void SaveColors();
    // The saved palette index under `key`, or the slot's default when none is saved; 0, with a
    // log line, when the saved index is not in the palette (an edited store).
    std::int32_t LoadValue(const FixedKey& key, bool isTopColor) const;
    void SaveValue(std::int32_t value, const FixedKey& key);

    std::int32_t color1Index() const { return _color1Index; }
    std::int32_t color2Index() const { return _color2Index; }

    // Initializes and binds every palette button.
    void Start() override;

private:
    CustomizationData* _customizationData;
    CharacterCustomization* _characterCustomization;
    std::vector<engine::Button*> _arrayOfColor1Buttons;
    std::vector<engine::Button*> _arrayOfColor2Buttons;
    engine::GameObject* _color1Frame;
    engine::GameObject* _color2Frame;
    std::int32_t _color1Index = _defaultColor1Index;
    std::int32_t _color2Index = _defaultColor2Index;
};

}  // namespace game
