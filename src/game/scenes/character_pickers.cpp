#include "game/scenes/character_pickers.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/customization/character_color_manager.h"
#include "game/customization/character_customization.h"
#include "game/customization/customization_manager.h"
#include "game/customization/enabled_character_child.h"
#include "game/save/game_data.h"
#include "game/scenes/widgets.h"

namespace game {

using namespace widgets;
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// Centres, in canvas units: x from the area's middle, y down from its top. The pickers keep to
// 1400 units of width, so a 4:3 screen (1440 units) shows them whole.
constexpr float kPickersX = 200;
constexpr float kPreviewX = -500;
constexpr float kTabsY = 220;
constexpr float kShapesY = 360;
constexpr float kColour1Y = 550;
constexpr float kColour2Y = 730;
constexpr float kShapeStep = 108;
constexpr float kSwatchStep = 54;
const Color kFirstPartIcon = Color::Hex(0xd7e3f4);
const Color kSecondPartIcon = Color::Hex(0x5c7aa8);

// x of item i of n spaced `step` apart around `middle`.
float Spread(int i, int n, float step, float middle) {
    return middle + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step;
}

// A picture of the menu; without it the image shows its plain rectangle.
engine::SpriteRef Sprite(const GameData& data, const char* name) {
    engine::SpriteRef sprite = data.sprites.Find(name);
    if (!sprite) engine::Log::Error("menu sprite \"{}\" is missing from assets/sprites", name);
    return sprite;
}

// A gold frame, hidden behind the pointer, to be moved onto the chosen button.
GameObject& Frame(GameObject& parent, const GameData& data, const char* name, Vec2 size) {
    RectTransform& rt = Rect(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    Decoration(rt, kGold).setSprite(Sprite(data, "ui/selection_frame"));
    return rt.gameObject();
}

// A button showing one two-part shape in plain colours, fitted into the button.
Button& ShapeButton(GameObject& row, const ShapesSprites& shape, Vec2 centre) {
    RectTransform& rt = At(row, "Shape Button", centre, {96, 96});
    Fill(rt, kWell);
    Button& button = rt.gameObject().AddComponent<Button>();
    const Vec2 native = shape.firstPart->nativeSize;
    const Vec2 size = native * (80 / std::max(native.x, native.y));
    Image& first = Decoration(At(rt.gameObject(), "First", {0, 48}, size), kFirstPartIcon);
    first.setSprite(shape.firstPart);
    Image& second =
        Decoration(At(first.gameObject(), "Second", {0, size.y / 2}, size), kSecondPartIcon);
    second.setSprite(shape.secondPart);
    return button;
}

struct ColourRow {
    std::vector<Button*> buttons;
    GameObject* frame = nullptr;
};

ColourRow BuildColourRow(GameObject& area, const GameData& data, const char* caption, float y) {
    Label(At(area, caption, {kPickersX, y - 70}, {980, 50}), caption, 40, kSoftWhite,
          TextAnchor::MiddleLeft);
    ColourRow row;
    const auto& palette = data.customizationData.colors;
    const int n = static_cast<int>(palette.size());
    const engine::SpriteRef swatch = Sprite(data, "ui/colour_swatch");
    for (int i = 0; i < n; ++i) {
        RectTransform& rt = At(area, "Colour", {Spread(i, n, kSwatchStep, kPickersX), y}, {46, 46});
        Fill(rt, palette[static_cast<std::size_t>(i)]).setSprite(swatch);
        row.buttons.push_back(&rt.gameObject().AddComponent<Button>());
    }
    row.frame = &Frame(area, data, "Colour Frame", {58, 58});
    return row;
}

}  // namespace

CharacterPickers BuildCharacterPickers(RectTransform& areaRect, GameData& data) {
    GameObject& area = areaRect.gameObject();
    const CustomizationData& look = data.customizationData;

    // The preview, with the apply button below it.
    RectTransform& panel = At(area, "Preview Panel", {kPreviewX, 470}, {380, 600});
    Decoration(panel, kPanelEdge);
    Decoration(Stretched(panel.gameObject(), "Face", 6), kPanel);
    Image& first = Decoration(At(panel.gameObject(), "First Shape", {0, 250}, {100, 100}), kWhite);
    // The second part sits on the first, so the first's scale carries it.
    Image& second = Decoration(
        Rect(first.gameObject(), "Second Shape", {0.5f, 0.5f}, {0, 0}, {100, 100}), kWhite);
    RectTransform& applyRect = At(panel.gameObject(), "Apply Button", {0, 520}, {300, 96});
    Button& apply = MakeButton(applyRect, "Apply", kGo);
    apply.setInteractable(false);

    CharacterCustomization::SceneRefs shapes;
    shapes.customizationData = &look;
    shapes.firstShapeImage = &first;
    shapes.secondShapeImage = &second;
    shapes.selectedButton = Sprite(data, "ui/tab_selected");
    shapes.unselectedButton = Sprite(data, "ui/tab_unselected");
    const char* tabNames[] = {"Cube", "Ship", "Ball", "UFO", "Coin"};
    for (int tab = 0; tab < kShapeSetCount; ++tab) {
        RectTransform& rt = At(area, tabNames[tab],
                               {Spread(tab, kShapeSetCount, 196, kPickersX), kTabsY}, {180, 76});
        // A dark well under the tab's face, whose picture switches between a filled and an
        // outlined tab.
        Fill(rt, kWell);
        Image& image = Decoration(Stretched(rt.gameObject(), "Tab Face"), kPanelEdge);
        image.setSprite(shapes.unselectedButton);
        shapes.arrayOfSelectedButton[tab] = &image;
        shapes.arrayOfShapeButtons[tab] = &rt.gameObject().AddComponent<Button>();
        Label(Stretched(rt.gameObject(), "Label"), tabNames[tab], 40, kWhite,
              TextAnchor::MiddleCenter, true);

        RectTransform& container = At(area, "Shapes", {kPickersX, kShapesY}, {980, 110});
        shapes.arrayOfShapeContainers[tab] = &container.gameObject();
        const auto& set = ShapesOf(look, static_cast<ShapeSet>(tab));
        const int n = static_cast<int>(set.size());
        for (int i = 0; i < n; ++i)
            shapes.arrayOfButtons[tab]._arraysOfButtons.push_back(
                &ShapeButton(container.gameObject(), set[static_cast<std::size_t>(i)],
                             {Spread(i, n, kShapeStep, 0), 55}));
        shapes.arrayOfFrames[tab] = &Frame(container.gameObject(), data, "Shape Frame", {112, 112});
    }
    auto& shapePicker = area.AddComponent<CharacterCustomization>(std::move(shapes));

    CharacterColorManager::SceneRefs colours;
    colours.customizationData = &data.customizationData;
    colours.characterCustomization = &shapePicker;
    ColourRow row1 = BuildColourRow(area, data, "First colour", kColour1Y);
    ColourRow row2 = BuildColourRow(area, data, "Second colour", kColour2Y);
    colours.arrayOfColor1Buttons = std::move(row1.buttons);
    colours.arrayOfColor2Buttons = std::move(row2.buttons);
    colours.color1Frame = row1.frame;
    colours.color2Frame = row2.frame;
    auto& colourPicker = area.AddComponent<CharacterColorManager>(std::move(colours));
    // The levels read the saved colours from the shared data from the moment the menu is built,
    // shown or not.
    colourPicker.Initialize();

    auto& manager = area.AddComponent<CustomizationManager>(&colourPicker, &shapePicker, &apply);
    area.AddComponent<EnabledCharacterChild>(&colourPicker, &shapePicker);
    return {&shapePicker, &colourPicker, &manager};
}

}  // namespace game
