// The menu for a player on a keyboard, keys pressed on a headless run: Tab walks every control,
// the arrows move between them, Enter and Space press the focused one (marked by a frame), and
// every dialog can be gone through and closed; the wheel scrolls the challenge list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/keyboard_focus.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/scenes/menu_fixture.h"
#include "game/ui/how_to_play_manager.h"
#include "game/ui/menu_keyboard_controller.h"
#include "game/ui/ui_menu_manager.h"

namespace {

using engine::Key;
using game::UIMenuManager;

class MenuKeyboardTest : public testing_support::MenuTest {
protected:
    game::MenuKeyboardController& keys() {
        return Get<game::MenuKeyboardController>("Menu Managers");
    }
    UIMenuManager& menu() { return Get<UIMenuManager>("Menu Managers"); }
    std::string Focused() {
        engine::Selectable* s = keys().focused();
        return s ? s->gameObject().name() : "";
    }
    // Tab from the focused control round to it again: the names met, in order.
    std::vector<std::string> TabRound() {
        std::vector<std::string> met;
        Key(Key::Tab);
        const engine::Selectable* first = keys().focused();
        for (int i = 0; i < 200 && keys().focused(); ++i) {
            met.push_back(Focused());
            Key(Key::Tab);
            if (keys().focused() == first) break;
        }
        return met;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Tabs until `name` has the focus.
    void FocusOn(const std::string& name) {
        for (int i = 0; i < 200 && Focused() != name; ++i) Key(Key::Tab);
        ASSERT_EQ(Focused(), name);
    }
};

// Each area's controls and the tab bar are all met on one round of Tab, in reading order.
TEST_F(MenuKeyboardTest, TabReachesEveryControlOfEveryAreaAndTheTabBar) {
    struct Case {
        const char* tab;
        std::vector<std::string> controls;
    };
    const Case cases[] = {
        {"Games Tab", {"Level Stats Button", "Previous Button", "Next Button", "Play Button"}},
        {"Character Tab",
         {"Cube", "Ship", "Ball", "UFO", "Coin", "Shape Button", "First Colour Slot",
          "Second Colour Slot", "Colour"}},
        {"Settings Tab",
         {"Slider", "Auto Retry", "Game Over", "How To Play Button", "Welcome Button"}},
        {"Statistics Tab", {}},
        {"Challenges Tab", {}},
    };
    for (const Case& c : cases) {
        // Into the area by keys: Tab to its tab, Enter.
        FocusOn(c.tab);
        Key(Key::Enter);
        Seconds(0.3);
        const std::vector<std::string> met = TabRound();
        for (const char* tab :
             {"Challenges Tab", "Character Tab", "Games Tab", "Statistics Tab", "Settings Tab"})
            EXPECT_TRUE(Has(met, tab)) << c.tab << ": " << tab;
        for (const std::string& control : c.controls)
            EXPECT_TRUE(Has(met, control)) << c.tab << ": " << control;
        // Each control once, and nothing that a click could not reach.
        EXPECT_EQ(met.size(), engine::KeyboardFocus::Reachable().size()) << c.tab;
    }
    // The character area has its nine shapes and the shown slot's eighteen colours in reach.
    FocusOn("Character Tab");
    Key(Key::Enter);
    Seconds(0.3);
    const std::vector<std::string> met = TabRound();
    EXPECT_EQ(std::count(met.begin(), met.end(), "Shape Button"), 9);
    EXPECT_EQ(std::count(met.begin(), met.end(), "Colour"), 18);
}

TEST_F(MenuKeyboardTest, ArrowsMoveAlongTheTabBarAndEnterOrSpacePress) {
    FocusOn("Games Tab");
    Key(Key::Right);
    EXPECT_EQ(Focused(), "Statistics Tab");
    Key(Key::Space);
    Seconds(0.3);
    EXPECT_EQ(menu().shownTab(), UIMenuManager::Statistics);
    Key(Key::Left);
    Key(Key::Left);
    EXPECT_EQ(Focused(), "Character Tab");
    Key(Key::Enter);
    Seconds(0.3);
    EXPECT_EQ(menu().shownTab(), UIMenuManager::Character);
    // Up from the tab bar reaches the area above it.
    Key(Key::Up);
    EXPECT_NE(Focused().find("Tab"), 0u);
    EXPECT_FALSE(Focused().empty());
}

TEST_F(MenuKeyboardTest, AFrameMarksTheFocusedControl) {
    engine::GameObject& mark = Find("Focus Mark");
    EXPECT_FALSE(mark.activeInHierarchy());
    FocusOn("Settings Tab");
    engine().RunFrames(1);
    ASSERT_TRUE(mark.activeInHierarchy());
    engine::Vec2 min, max, markMin, markMax;
    engine::KeyboardFocus::ScreenRect(*keys().focused(), min, max);
    const auto corners = engine::RectTransform::FrameOf(mark).ScreenCorners();
    markMin = corners[0];
    markMax = corners[2];
    EXPECT_LT(markMin.x, min.x);
    EXPECT_LT(markMin.y, min.y);
    EXPECT_GT(markMax.x, max.x);
    EXPECT_GT(markMax.y, max.y);
    EXPECT_LT(markMax.x - markMin.x, max.x - min.x + 40);  // close around it
    Key(Key::Escape);
    engine().RunFrames(1);
    EXPECT_FALSE(mark.activeInHierarchy());
}

TEST_F(MenuKeyboardTest, SettingsAreChangedByKeys) {
    FocusOn("Settings Tab");
    Key(Key::Enter);
    Seconds(0.3);
    FocusOn("Slider");
    auto* slider = dynamic_cast<engine::Slider*>(keys().focused());
    ASSERT_NE(slider, nullptr);
    const float before = slider->value();
    Key(Key::Left);
    EXPECT_NEAR(slider->value(), std::max(0.0f, before - 0.1f), 1e-4f);
    Key(Key::Enter);  // a slider is not pressed to its middle
    EXPECT_NEAR(slider->value(), std::max(0.0f, before - 0.1f), 1e-4f);
    FocusOn("Auto Retry");
    auto* toggle = dynamic_cast<engine::Toggle*>(keys().focused());
    ASSERT_NE(toggle, nullptr);
    const bool on = toggle->isOn();
    Key(Key::Space);
    EXPECT_NE(toggle->isOn(), on);
}

// The how-to-play pages, opened, turned and closed by keys alone; Tab stays in the dialog.
TEST_F(MenuKeyboardTest, EveryDialogPageIsTurnedAndClosedByKeys) {
    FocusOn("Settings Tab");
    Key(Key::Enter);
    Seconds(0.3);
    FocusOn("How To Play Button");
    Key(Key::Enter);
    Seconds(0.3);
    auto& pager = Get<game::HowToPlayManager>("Menu Managers");
    ASSERT_TRUE(Find("How To Play Canvas").activeSelf());
    const std::vector<std::string> inDialog = TabRound();
    EXPECT_FALSE(Has(inDialog, "Settings Tab")) << "the menu below is out of reach";
    EXPECT_TRUE(Has(inDialog, "Tutorial Next Button"));
    for (int page = 1; page < 4; ++page) {
        FocusOn("Tutorial Next Button");
        Key(Key::Enter);
        EXPECT_EQ(pager.tutorialIndex(), page);
    }
    FocusOn("Tutorial Exit Button");
    Key(Key::Enter);
    Seconds(0.3);
    EXPECT_FALSE(Find("How To Play Canvas").activeSelf());

    // The welcome pages: continue by keys, Escape closes them half way.
    FocusOn("Welcome Button");
    Key(Key::Enter);
    Seconds(0.3);
    ASSERT_TRUE(Find("Welcome Canvas").activeSelf());
    FocusOn("Continue Button");
    Key(Key::Space);
    Seconds(0.3);
    EXPECT_TRUE(Find("Welcome Canvas").activeSelf());
    Key(Key::Escape);
    Seconds(0.3);
    EXPECT_FALSE(Find("Welcome Canvas").activeSelf());
}

TEST_F(MenuKeyboardTest, TheWheelScrollsTheChallengeList) {
    Tap("Challenges Tab");
    Seconds(0.3);
    auto& content = Get<engine::RectTransform>("Content");
    EXPECT_EQ(content.anchoredPosition().y, 0);
    const engine::Vec2 over = Centre(Find("Challenge List"));
    input().Inject({engine::PointerEvent::Kind::Wheel, over, -2});  // towards the player
    engine().RunFrames(1);
    EXPECT_NEAR(content.anchoredPosition().y, 2 * engine::ScrollRect::kWheelStep, 1e-3f);
    input().Inject({engine::PointerEvent::Kind::Wheel, over, 5});
    engine().RunFrames(1);
    EXPECT_EQ(content.anchoredPosition().y, 0);  // no further than the top
    // Not over the list, the wheel scrolls nothing.
    input().Inject({engine::PointerEvent::Kind::Wheel, {5, 5}, -2});
    engine().RunFrames(1);
    EXPECT_EQ(content.anchoredPosition().y, 0);
}

}  // namespace
