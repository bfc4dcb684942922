// The statistics and settings areas, and the headline every area carries.
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/scenes/menu_areas.h"
#include "game/scenes/widgets.h"

namespace game {

using namespace widgets;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

// Builds the widgets of two menu areas with fixed sizes and starting texts, and attaches no click
// handlers or data. Each builder puts its headline on the area it is given, then returns pointers
// to the widgets that change or react. BuildManagers later hands these to StatsManager and
// SettingsManager, so the pointers serve only while the scene's objects live. AreaTitle is shared
// with the games area.
void AreaTitle(RectTransform& area, const char* text) {
    Label(Rect(area.gameObject(), "Area Title", {0.5f, 1}, {0, -30}, {1000, 110}), text, 90, kGold,
          TextAnchor::MiddleCenter, true);
}

namespace {

// A tile with a caption and a large value, centred at `at` from the area's centre.
engine::Text& Tile(GameObject& area, const char* caption, Vec2 at) {
    RectTransform& tile = Rect(area, "Tile", {0.5f, 0.5f}, at, {600, 250});
    Decoration(tile, kPanelEdge);
    // Inset by 6 on the tile, so the edge colour beneath stays visible as a border.
    Decoration(Stretched(tile.gameObject(), "Face", 6), kPanel);
    Label(Rect(tile.gameObject(), "Caption", {0.5f, 1}, {0, -24}, {560, 60}), caption, 42,
          kSoftWhite, TextAnchor::MiddleCenter);
    // Only the value is returned, since the caption never changes; "0" stands until a manager
    // writes a figure.
    return Label(Rect(tile.gameObject(), "Value", {0.5f, 0}, {0, 30}, {560, 130}), "0", 110, kGold,
                 TextAnchor::MiddleCenter, true);
}

}  // namespace

StatisticsArea BuildStatisticsArea(RectTransform& area) {
    AreaTitle(area, "Statistics");
    GameObject& a = area.gameObject();
    StatisticsArea out;
    // Centres 640 apart across and 290 down leave gaps of 40 between tiles of 600 by 250.
    out.totalJumpsValue = &Tile(a, "Jumps", {-320, 90});
    out.totalAttemptsValue = &Tile(a, "Attempts", {320, 90});
    out.collectedStarsValue = &Tile(a, "Coins collected", {-320, -200});
    out.completedLevelsValue = &Tile(a, "Levels completed", {320, -200});
    return out;
}

SettingsArea BuildSettingsArea(RectTransform& area) {
    AreaTitle(area, "Settings");
    RectTransform& panel =
        Rect(area.gameObject(), "Settings Panel", {0.5f, 0.5f}, {0, -55}, {1100, 680});
    Decoration(panel, kPanelEdge);
    Decoration(Stretched(panel.gameObject(), "Face", 6), kPanel);
    GameObject& p = panel.gameObject();
    SettingsArea out;
    // Rows a finger's width apart, so no two touch areas overlap.
    out.sfxSlider = &MakeSlider(p, "Sound Effects", 75, "Sound effects");
    // Each row starts one kTouch below the last, so a new row takes the next multiple.
    out.musicSlider = &MakeSlider(p, "Music", 75 + kTouch, "Music");

    RectTransform& retry = Row(p, "Auto Retry", 75 + 2 * kTouch, {900, kTouch});
    out.autoRetryToggle = &MakeToggle(retry, "Retry at once after a crash");
    RectTransform& gameOver = Row(p, "Game Over", 75 + 3 * kTouch, {900, kTouch});
    out.gameOverToggle = &MakeToggle(gameOver, "A crash ends the attempt");

    // Centres at -230 and 230 with widths of 420 leave 40 between the buttons. Their 585 is fixed,
    // so it does not follow the rows if kTouch changes.
    out.howToPlayButton = &MakeButton(At(p, "How To Play Button", {-230, 585}, {420, kTouch}),
                                      "How to play", kGo, 44);
    out.welcomeButton =
        &MakeButton(At(p, "Welcome Button", {230, 585}, {420, kTouch}), "Welcome", kBack, 44);
    return out;
}

}  // namespace game
