#pragma once
// The menu's character area as a player meets it: its pickers, their buttons and the preview,
// driven by taps on the headless 1280 x 720 screen.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/customization/character_color_manager.h"
#include "game/customization/character_customization.h"
#include "game/customization/customization_manager.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "game/save/save_system.h"
#include "game/scenes/character_pickers.h"
#include "game/scenes/menu_fixture.h"

namespace testing_support {

class CharacterPickersTest : public MenuTest {
protected:
    void TearDown() override {
        // The current colours live in the run's data: leave the authored ones for other tests.
        game::CustomizationData& look = Look();
        look.topColor = look.colors[0];
        look.bottomColor = look.colors[3];
        MenuTest::TearDown();
    }

    static game::CustomizationData& Look() { return game::GameData::Get().customizationData; }

    // Chooses the character tab of the menu's bottom bar.
    void ShowCharacterArea() {
        MenuTest::Tap("Character Tab");
        _area = &Find("Character Area");
        pickers.shapes = _area->GetComponent<game::CharacterCustomization>();
        pickers.colours = _area->GetComponent<game::CharacterColorManager>();
        pickers.customizationManager = _area->GetComponent<game::CustomizationManager>();
    }

    using MenuTest::Tap;
    void Tap(engine::GameObject& object) { TapAt(Centre(object)); }
    // The `index`-th descendant called `name` of the area, in hierarchy order.
    engine::GameObject& Area(const std::string& name, int index = 0) {
        std::vector<engine::GameObject*> found;
        Collect(*_area, name, found);
        if (index >= static_cast<int>(found.size())) throw std::runtime_error("no " + name);
        return *found[static_cast<std::size_t>(index)];
    }
    // Shape button `i` of the tab shown.
    engine::GameObject& ShapeButton(int i) {
        std::vector<engine::GameObject*> containers;
        Collect(*_area, "Shapes", containers);
        for (engine::GameObject* c : containers)
            if (c->activeInHierarchy()) return c->child(i);
        throw std::runtime_error("no shapes shown");
    }
    engine::GameObject& ColourButton(int slot, int i) {
        return Area("Colour", slot * static_cast<int>(Look().colors.size()) + i);
    }
    engine::Image& Preview(int part) {
        return *Area(part == 0 ? "First Shape" : "Second Shape").GetComponent<engine::Image>();
    }
    bool ApplyEnabled() {
        return Area("Apply Button").GetComponent<engine::Button>()->interactable();
    }
    static std::int32_t Saved(std::string_view key, game::KeyRole role) {
        return game::SaveSystem::LoadValueOr({std::string(key), role}, -1);
    }
    static void Save(std::int32_t value, std::string_view key, game::KeyRole role) {
        game::SaveSystem::SaveValue(value, {std::string(key), role});
    }

    game::CharacterPickers pickers;

private:
    static void Collect(engine::GameObject& o, const std::string& name,
                        std::vector<engine::GameObject*>& out) {
        for (const auto& c : o.children()) {
            if (c->name() == name) out.push_back(c.get());
            Collect(*c, name, out);
        }
    }
    engine::GameObject* _area = nullptr;
};

}  // namespace testing_support
