#pragma once
// The game started at the menu, with the character area's pickers shown, driven by taps on the
// headless 1280 x 720 screen.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/customization/character_color_manager.h"
#include "game/customization/character_customization.h"
#include "game/customization/customization_manager.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "game/save/save_system.h"
#include "game/scenes/character_pickers.h"
#include "game/scenes/headless_play_fixture.h"
#include "game/scenes/widgets.h"

namespace testing_support {

class CharacterPickersTest : public HeadlessPlayTest {
protected:
    void TearDown() override {
        // The current colours live in the run's data: leave the authored ones for other tests.
        game::CustomizationData& look = Look();
        look.topColor = look.colors[0];
        look.bottomColor = look.colors[3];
        HeadlessPlayTest::TearDown();
    }

    static game::CustomizationData& Look() { return game::GameData::Get().customizationData; }

    // Builds the character area and shows it, as choosing its tab does.
    void ShowCharacterArea() {
        engine::GameObject& canvas = game::widgets::MakeCanvas("Character Canvas", 0).gameObject();
        _area = &game::widgets::Stretched(canvas, "Character Area");
        _area->gameObject().SetActive(false);
        pickers = game::BuildCharacterPickers(*_area, game::GameData::Get());
        SetAreaShown(true);
    }
    void SetAreaShown(bool shown) {
        _area->gameObject().SetActive(shown);
        engine().Frame(1.0 / 60);
    }

    // A tap at the centre of `object`'s rectangle.
    void Tap(const engine::GameObject& object) {
        const auto c = engine::RectTransform::FrameOf(object).ScreenCorners();
        const engine::Vec2 centre = (c[0] + c[2]) * 0.5f;
        auto& input = engine().Use<engine::InputSystem>();
        input.Inject({engine::PointerEvent::Kind::Down, centre});
        engine().Frame(1.0 / 60);
        input.Inject({engine::PointerEvent::Kind::Up, centre});
        engine().Frame(1.0 / 60);
    }
    // The `index`-th descendant called `name` of the area, in hierarchy order.
    engine::GameObject& Find(const std::string& name, int index = 0) {
        std::vector<engine::GameObject*> found;
        Collect(_area->gameObject(), name, found);
        if (index >= static_cast<int>(found.size())) throw std::runtime_error("no " + name);
        return *found[static_cast<std::size_t>(index)];
    }
    // Shape button `i` of the tab shown.
    engine::GameObject& ShapeButton(int i) {
        for (engine::GameObject* c : Children("Shapes"))
            if (c->activeInHierarchy()) return c->child(i);
        throw std::runtime_error("no shapes shown");
    }
    engine::GameObject& ColourButton(int slot, int i) {
        const int n = static_cast<int>(Look().colors.size());
        return Find("Colour", slot * n + i);
    }
    engine::Image& Preview(int part) {
        return *Find(part == 0 ? "First Shape" : "Second Shape").GetComponent<engine::Image>();
    }
    bool ApplyEnabled() {
        return Find("Apply Button").GetComponent<engine::Button>()->interactable();
    }
    static std::int32_t Saved(std::string_view key, game::KeyRole role) {
        return game::SaveSystem::LoadValueOr(key, role, -1);
    }
    static void Save(std::int32_t value, std::string_view key, game::KeyRole role) {
        game::SaveSystem::SaveValue(value, key, game::DeploymentSettings::Get().Key(role));
    }

    game::CharacterPickers pickers;

private:
    std::vector<engine::GameObject*> Children(const std::string& name) {
        std::vector<engine::GameObject*> found;
        Collect(_area->gameObject(), name, found);
        return found;
    }
    static void Collect(engine::GameObject& o, const std::string& name,
                        std::vector<engine::GameObject*>& out) {
        for (const auto& c : o.children()) {
            if (c->name() == name) out.push_back(c.get());
            Collect(*c, name, out);
        }
    }
    engine::RectTransform* _area = nullptr;
};

}  // namespace testing_support
