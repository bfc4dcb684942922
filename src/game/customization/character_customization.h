#pragma once
// The shape picker of the character area: a tab per shape set (cube, ship, ball, UFO, coin), each
// with a container of shape buttons and a selection frame, and a preview of the form's saved
// shape in the current colours. Picks are pending until SaveStyles writes all five.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/vector_sprite.h"
#include "game/customization/shape_set.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

// The shape buttons of one tab: button i stands for shape i of the tab's set.
struct ArrayOfShapes {
    std::vector<engine::Button*> _arraysOfButtons;
};

class CharacterCustomization : public engine::Behaviour {
public:
    // Uniform scale of the preview, per form (the coin tab has no preview).
    static constexpr std::array<float, 4> kPreviewScale = {1.75f, 1.5f, 1.25f, 1.65f};

    // Set in the scene (menu scene objects; the data is the run's). Every array is by tab.
    struct SceneRefs {
        const CustomizationData* customizationData = nullptr;
        engine::Image* firstShapeImage = nullptr;   // the preview's first part
        engine::Image* secondShapeImage = nullptr;  // its second part, a child of the first
        std::array<engine::Button*, kShapeSetCount> arrayOfShapeButtons{};  // the tabs
        std::array<ArrayOfShapes, kShapeSetCount> arrayOfButtons{};
        std::array<engine::GameObject*, kShapeSetCount> arrayOfShapeContainers{};
        std::array<engine::Image*, kShapeSetCount> arrayOfSelectedButton{};  // the tabs' images
        engine::SpriteRef selectedButton;
        engine::SpriteRef unselectedButton;
        std::array<engine::GameObject*, kShapeSetCount> arrayOfFrames{};
    };
    explicit CharacterCustomization(SceneRefs refs);

    // Shows the cube tab and loads the five saved shapes, dropping pending picks.
    void Initialize();
    // Shows tab `index`.
    void OnShapeButtonClicked(int index);
    // The preview and frame of the current tab from its saved shape.
    void UpdateShape();
    // A shape button of the cube or ship tab: pending, previewed and framed at once.
    void OnCubeButtonClicked(int index);
    void OnShipButtonClicked(int index);
    // A shape button of the ball, UFO or coin tab: pending only; the preview and frame keep the
    // saved shape until the tab is shown again.
    void OnCircleButtonClicked(int index);
    void OnUFOButtonClicked(int index);
    void OnCoinButtonClicked(int index);
    // Writes the five pending shapes ("cuSh", "shSh", "ciSh", "ufSh", "coSh").
    void SaveStyles();
    // Tints the preview with the current colours.
    void UpdateShapeColors();

    int selectedShape() const { return _selectedShape; }
    // The pending shape of `set`.
    std::int32_t PendingIndex(ShapeSet set) const;

    // Initializes and binds every tab and shape button.
    void Start() override;

private:
    // A pick shown at once: `pending` becomes `index`, previewed in `set`'s shape and framed.
    void PickShownShape(ShapeSet set, std::int32_t& pending, int index);
    void ShowInPreview(const ShapesSprites& shape);
    void MoveFrame(int tab, std::int32_t index);

    const CustomizationData* _customizationData;
    engine::Ref<engine::Image> _firstShapeImage;
    engine::Ref<engine::Image> _secondShapeImage;
    std::array<engine::Button*, kShapeSetCount> _arrayOfShapeButtons;
    std::array<ArrayOfShapes, kShapeSetCount> _arrayOfButtons;
    std::array<engine::GameObject*, kShapeSetCount> _arrayOfShapeContainers;
    std::array<engine::Image*, kShapeSetCount> _arrayOfSelectedButton;
    engine::SpriteRef _selectedButton;
    engine::SpriteRef _unselectedButton;
    std::array<engine::GameObject*, kShapeSetCount> _arrayOfFrames;
    std::int32_t _selectedShape = 0;
    std::int32_t _cubeIndex = 0;
    std::int32_t _shipIndex = 0;
    std::int32_t _circleIndex = 0;
    std::int32_t _ufoIndex = 0;
    std::int32_t _coinIndex = 0;
};

}  // namespace game
