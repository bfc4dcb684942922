#include "game/scenes/character_pickers.h"

#include <algorithm>
#include <string>
#include <vector>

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
// 1420 units of width, so a 4:3 screen (1440 units) shows them whole; every button is a finger
// wide (kTouch), so the colours of a slot take two rows and the two slots take turns.
constexpr float kPickersX = 150;
constexpr float kPreviewX = -565;
constexpr float kTabsY = 215;
constexpr float kShapesY = 340;
constexpr float kSlotsY = 465;
constexpr float kColoursY = 590;  // the first of the two rows
constexpr float kStep = kTouch + 2;
constexpr int kColoursPerRow = 9;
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
    RectTransform& rt = At(row, "Shape Button", centre, {kTouch, kTouch});
    Fill(rt, kWell);
    Button& button = rt.gameObject().AddComponent<Button>();
    const Vec2 native = shape.firstPart->nativeSize;
    const Vec2 size = native * (80 / std::max(native.x, native.y));
    Image& first = Decoration(At(rt.gameObject(), "First", {0, kTouch / 2}, size), kFirstPartIcon);
    first.setSprite(shape.firstPart);
    Image& second =
        Decoration(At(first.gameObject(), "Second", {0, size.y / 2}, size), kSecondPartIcon);
    second.setSprite(shape.secondPart);
    return button;
}

struct ColourRow {
    GameObject* grid = nullptr;
    std::vector<Button*> buttons;
    GameObject* frame = nullptr;
};

// One slot's colours, a finger wide each, in rows of kColoursPerRow; shown while its slot is.
ColourRow BuildColourRow(GameObject& area, const GameData& data, const char* name) {
    GameObject& grid =
        At(area, name, {kPickersX, kColoursY + kStep / 2}, {kColoursPerRow * kStep, 2 * kStep})
            .gameObject();
    ColourRow row;
    row.grid = &grid;
    const auto& palette = data.customizationData.colors;
    const int n = static_cast<int>(palette.size());
    const engine::SpriteRef swatch = Sprite(data, "ui/colour_swatch");
    for (int i = 0; i < n; ++i) {
        const int inRow = std::min(kColoursPerRow, n - i / kColoursPerRow * kColoursPerRow);
        const Vec2 at{Spread(i % kColoursPerRow, inRow, kStep, 0),
                      kStep / 2 + static_cast<float>(i / kColoursPerRow) * kStep};
        RectTransform& rt = At(grid, "Colour", at, {kTouch, kTouch});
        Fill(rt, kClear);  // the whole square takes the finger
        Decoration(Stretched(rt.gameObject(), "Swatch", 22), palette[static_cast<std::size_t>(i)])
            .setSprite(swatch);
        row.buttons.push_back(&rt.gameObject().AddComponent<Button>());
    }
    row.frame = &Frame(grid, data, "Colour Frame", {kTouch - 20, kTouch - 20});
    return row;
}

// The two slot buttons above the colours: each shows its own slot's colours, and the shown
// one is lit.
void SlotSwitch(GameObject& area, const ColourRow& first, const ColourRow& second) {
    struct Slot {
        const char* name;
        const char* caption;
        float x;
        GameObject* grid;
        GameObject* other;
    };
    const Slot slots[] = {{"First Colour Slot", "First colour", -190, first.grid, second.grid},
                          {"Second Colour Slot", "Second colour", 190, second.grid, first.grid}};
    std::vector<Image*> faces;
    std::vector<Button*> buttons;
    for (const Slot& s : slots) {
        RectTransform& rt = At(area, s.name, {kPickersX + s.x, kSlotsY}, {370, kTouch});
        faces.push_back(&Fill(rt, kWell));
        Label(Stretched(rt.gameObject(), "Label"), s.caption, 40, kWhite, TextAnchor::MiddleCenter,
              true);
        buttons.push_back(&rt.gameObject().AddComponent<Button>());
    }
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject* grid = slots[i].grid;
        GameObject* other = slots[i].other;
        Image* lit = faces[i];
        Image* dim = faces[1 - i];
        buttons[i]->onClick.Add([grid, other, lit, dim] {
            grid->SetActive(true);
            other->SetActive(false);
            lit->setColor(kPanelEdge);
            dim->setColor(kWell);
        });
    }
    faces[0]->setColor(kPanelEdge);
    second.grid->SetActive(false);
}

}  // namespace

CharacterPickers BuildCharacterPickers(RectTransform& areaRect, GameData& data) {
    GameObject& area = areaRect.gameObject();
    const CustomizationData& look = data.customizationData;

    // The preview, with the apply button below it.
    RectTransform& panel = At(area, "Preview Panel", {kPreviewX, 470}, {290, 600});
    Decoration(panel, kPanelEdge);
    Decoration(Stretched(panel.gameObject(), "Face", 6), kPanel);
    Image& first = Decoration(At(panel.gameObject(), "First Shape", {0, 250}, {100, 100}), kWhite);
    // The second part sits on the first, so the first's scale carries it.
    Image& second = Decoration(
        Rect(first.gameObject(), "Second Shape", {0.5f, 0.5f}, {0, 0}, {100, 100}), kWhite);
    RectTransform& applyRect = At(panel.gameObject(), "Apply Button", {0, 520}, {250, kTouch});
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
        RectTransform& rt =
            At(area, tabNames[tab], {Spread(tab, kShapeSetCount, 214, kPickersX), kTabsY},
               {200, kTouch});
        // A dark well under the tab's face, whose picture switches between a filled and an
        // outlined tab.
        Fill(rt, kWell);
        Image& image = Decoration(Stretched(rt.gameObject(), "Tab Face"), kPanelEdge);
        image.setSprite(shapes.unselectedButton);
        shapes.arrayOfSelectedButton[tab] = &image;
        shapes.arrayOfShapeButtons[tab] = &rt.gameObject().AddComponent<Button>();
        Label(Stretched(rt.gameObject(), "Label"), tabNames[tab], 40, kWhite,
              TextAnchor::MiddleCenter, true);

        RectTransform& container =
            At(area, "Shapes", {kPickersX, kShapesY}, {kColoursPerRow * kStep, kTouch});
        shapes.arrayOfShapeContainers[tab] = &container.gameObject();
        const auto& set = ShapesOf(look, static_cast<ShapeSet>(tab));
        const int n = static_cast<int>(set.size());
        for (int i = 0; i < n; ++i)
            shapes.arrayOfButtons[tab]._arraysOfButtons.push_back(
                &ShapeButton(container.gameObject(), set[static_cast<std::size_t>(i)],
                             {Spread(i, n, kStep, 0), kTouch / 2}));
        shapes.arrayOfFrames[tab] =
            &Frame(container.gameObject(), data, "Shape Frame", {kTouch + 12, kTouch + 12});
    }
    auto& shapePicker = area.AddComponent<CharacterCustomization>(std::move(shapes));

    CharacterColorManager::SceneRefs colours;
    colours.customizationData = &data.customizationData;
    colours.characterCustomization = &shapePicker;
    ColourRow row1 = BuildColourRow(area, data, "First Colours");
    ColourRow row2 = BuildColourRow(area, data, "Second Colours");
    SlotSwitch(area, row1, row2);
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
