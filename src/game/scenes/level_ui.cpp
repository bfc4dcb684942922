/*
 * Builds the level's in-game controls and its three menus by code, one canvas per builder, and
 * collects pointers to the widgets in one LevelUI. BuildLevelUI passes the same struct to the four
 * builders in turn; none reads what another has written, but two nested structs are filled from
 * two places each: pauseMenu by the in-game and pause builders, endMenus by the game-over and
 * game-won builders. Each menu is laid out completely and hidden as the builder's last step. No
 * button or slider gets its action here, so the widgets do nothing until the receivers of these
 * pointers connect them.
 */
#include "game/scenes/level_ui.h"

#include <string>

#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progress/coin_on_ui.h"
#include "game/scenes/widgets.h"
#include "game/ui/ui_particle_view.h"

namespace game {

namespace {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::ShapeKind;
using engine::Text;
using engine::TextAnchor;
using engine::Vec2;

constexpr int kInGameOrder = 0;
constexpr int kMenuOrder = 10;

// The two buttons at the foot of a dialog: the main action on the left.
void ButtonPair(RectTransform& panel, float y, const char* goText, engine::Ref<engine::Button>& go,
                engine::Ref<engine::Button>& back) {
    // The results go out through references, so a caller can name fields of its SceneRefs
    // directly. The positions are 400 apart and the buttons 360 wide, which leaves a gap of 40.
    GameObject& p = panel.gameObject();
    go = &MakeButton(At(p, "Go Button", {-200, y}, {360, 110}), goText, kGo);
    back = &MakeButton(At(p, "Menu Button", {200, y}, {360, 110}), "Menu", kBack);
}

// The menus share one order, above the in-game canvas. Callers get the game object, because that
// is what the SceneRefs keep as the menu's canvas.
GameObject& MenuCanvas(const char* name) {
    return MakeCanvas(name, kMenuOrder).gameObject();
}

void BuildInGame(LevelUI& ui) {
    engine::Canvas& canvas = MakeCanvas("In-Game Canvas", kInGameOrder);
    GameObject& root = canvas.gameObject();
    ui.inGameCanvas = &canvas;
    ui.inGameCanvasGroup = &root.AddComponent<engine::CanvasGroup>();

    // Put together by hand instead of with MakeButton, since it carries two bars and no caption.
    // The anchor is the top right corner, so the button keeps its distance from it at any screen
    // width.
    RectTransform& pause = Rect(root, "Pause Button", {1, 1}, {-36, -36}, {112, 112});
    Fill(pause, Color::Hex(0x0b1120, 0.45f));
    ui.pauseMenu.pauseButton = &pause.gameObject().AddComponent<engine::Button>();
    // The bars are 20 wide and their centres 34 apart, which leaves 14 between them.
    for (float x : {-17.0f, 17.0f})
        Decoration(Rect(pause.gameObject(), "Bar", {0.5f, 0.5f}, {x, 0}, {20, 56}), kWhite);

    RectTransform& bar = Rect(root, "Level Progress", {0.5f, 1}, {0, -48}, {900, 34});
    const Bar b = ProgressBar(bar, kWhite, 5);
    ui.levelProgressObject = b.object;
    ui.levelProgressFill = b.fill;

    // Shown in practice: the label at the top left, the checkpoint buttons at the bottom left.
    GameObject& practice = Stretched(root, "Practice").gameObject();
    // The label and both checkpoint buttons are children of this one object, so switching it shows
    // or hides them together.
    ui.practiceControls = &practice;
    Label(Rect(practice, "Practice Label", {0, 1}, {200, -60}, {320, 80}), "Practice", 56, kWhite,
          TextAnchor::MiddleCenter, true);
    ui.placeCheckpointButton = &MakeButton(
        Rect(practice, "Place Checkpoint", {0, 0}, {120, 120}, {150, 150}), "+", kGo, 80);
    ui.removeCheckpointButton = &MakeButton(
        Rect(practice, "Remove Checkpoint", {0, 0}, {290, 120}, {150, 150}), "-", kBack, 80);
    practice.SetActive(false);
}

// Fills the rest of ui.pauseMenu; its pauseButton lies on the in-game canvas and is set by
// BuildInGame.
void BuildPause(LevelUI& ui) {
    GameObject& canvas = MenuCanvas("Pause Canvas");
    RectTransform& panel = Dialog(canvas, "Pause Panel", {1120, 860});
    GameObject& p = panel.gameObject();
    PauseManager::SceneRefs& menu = ui.pauseMenu;
    menu.pauseCanvas = &canvas;
    menu.pauseBackgroundPanel = &panel;

    Title(panel, "Paused");
    menu.levelNameText = &Label(Row(p, "Level Name", 165, {960, 64}), "", 48, kWhite,
                                TextAnchor::MiddleCenter, true);
    Label(Row(p, "Best Caption", 232, {960, 44}), "Best progress", 34, kSoftWhite);
    RectTransform& best = Row(p, "Best Progress", 290, {820, 56});
    menu.fillImage = ProgressBar(best, kGold, 6).fill;
    // The percentage is a child stretched over the whole bar, so it stays centred on it if the
    // bar's size changes.
    RectTransform& bestText = RectTransform::Create(best.gameObject(), "Text");
    bestText.Stretch();
    menu.progressText = &Label(bestText, "0%", 38, kWhite, TextAnchor::MiddleCenter, true);

    // The three toggles are 340 wide at steps of 360, so 20 units separate them; a longer caption
    // has to fit that width.
    menu.autoRetryToggle = &MakeToggle(At(p, "Auto Retry", {-360, 400}, {340, 80}), "Auto retry");
    menu.progressBarToggle =
        &MakeToggle(At(p, "Progress Bar", {0, 400}, {340, 80}), "Progress bar");
    menu.practiceToggle = &MakeToggle(At(p, "Practice", {360, 400}, {340, 80}), "Practice");

    menu.sfxSlider = &MakeSlider(p, "Sound Effects", 505, "Sound effects");
    menu.musicSlider = &MakeSlider(p, "Music", 600, "Music");

    ButtonPair(panel, 755, "Resume", menu.resumeButton, menu.menuButton);
    HideDialog(canvas, "pause");
}

// The three texts both end menus show, stacked from `y` down.
void StatTexts(GameObject& panel, float y, engine::Ref<Text>& attempts, engine::Ref<Text>& jumps,
               engine::Ref<Text>& time) {
    // Each line is 60 high and the step is 70. From y = 320 the lines lie at 320, 390 and 460.
    attempts = &Label(Row(panel, "Attempts", y, {800, 60}), "Attempts: 0", 46, kWhite);
    jumps = &Label(Row(panel, "Jumps", y + 70, {800, 60}), "Jumps: 0", 46, kWhite);
    time = &Label(Row(panel, "Time", y + 140, {800, 60}), "Time: 00:00", 46, kWhite);
}

void BuildGameOver(LevelUI& ui) {
    GameObject& canvas = MenuCanvas("Game Over Canvas");
    RectTransform& panel = Dialog(canvas, "Game Over Panel", {1040, 780});
    GameObject& p = panel.gameObject();
    // BuildGameWon writes to this same struct; its fields there mostly carry the gameWon prefix,
    // while the plain names belong to this menu.
    GameWonLostPresenter::SceneRefs& menus = ui.endMenus;
    menus.gameOverCanvas = &canvas;
    menus.backgroundPanel = &panel;

    Title(panel, "Game Over");
    RectTransform& bar = Row(p, "Progress", 200, {820, 64});
    menus.fillImage = ProgressBar(bar, kGold, 6).fill;
    RectTransform& text = RectTransform::Create(bar.gameObject(), "Text");
    text.Stretch();
    menus.progressText = &Label(text, "0%", 42, kWhite, TextAnchor::MiddleCenter, true);
    StatTexts(p, 320, menus.attemptText, menus.jumpsText, menus.timeText);
    ButtonPair(panel, 670, "Restart", menus.restartButton, menus.menuButton);
    HideDialog(canvas, "game-over");
}

// One coin's slot and its popping icon, with a burst of sparks from behind the coin.
GameObject& CoinIcon(GameObject& panel, int index, float y) {
    // Index 0, 1 and 2 give x = -220, 0 and 220. Subtracting 1 centres the row for three coins
    // only, so another kCoinIconCount needs another offset.
    const float x = (static_cast<float>(index) - 1) * 220;
    RectTransform& slot = At(panel, "Coin Slot", {x, y}, {150, 150});
    Decoration(slot, kWell, ShapeKind::Circle);

    // One burst of 32 sparks at the start, which shrink to 0.3 of their size and fade out as the
    // end colour has zero alpha. Unscaled time keeps them moving when game time is slowed or
    // stopped.
    engine::ParticleSystem::Settings sparks;
    sparks.duration = 0.6f;
    sparks.bursts = {{0, 32}};
    sparks.lifetime = {0.3f, 0.6f};
    sparks.startSpeed = {380, 760};
    sparks.startSize = {12, 22};
    sparks.startRotation = {0, 90};
    sparks.angularVelocity = {-360, 360};
    sparks.endSizeFactor = 0.3f;
    sparks.startColor = Color::Hex(0xfff1b8);
    sparks.endColor = Color::Hex(0xffc857, 0);
    sparks.unscaledTime = true;
    // Seeds 7, 8 and 9 make the three coins' bursts differ from each other.
    sparks.seed = static_cast<std::uint32_t>(7 + index);
    // Created before the icon, so that the sparks lie behind the coin. They hang on the slot and
    // not on the icon, so switching the icon off leaves them and the empty well in place.
    RectTransform& effects = RectTransform::Create(slot.gameObject(), "Sparks");
    effects.Stretch();
    engine::ParticleSystem& burst = AddUIParticles(effects.gameObject(), sparks);

    RectTransform& icon = Rect(slot.gameObject(), "Coin Icon", {0.5f, 0.5f}, {0, 0}, {150, 150});
    Decoration(icon, kCoin, ShapeKind::Circle);
    RectTransform& ring = RectTransform::Create(icon.gameObject(), "Ring");
    // The insets build the coin from discs: 150 across, then 150 - 2 * 18 = 114 for the ring and
    // 114 - 2 * 10 = 94 for the face.
    ring.Stretch(18);
    Decoration(ring, kGold, ShapeKind::Circle);
    RectTransform& face = RectTransform::Create(ring.gameObject(), "Face");
    face.Stretch(10);
    Decoration(face, kCoin, ShapeKind::Circle);
    // Switched off before CoinOnUI is added, so the component joins an inactive object. The icon,
    // not the slot, is returned, as it is the part that pops.
    icon.gameObject().SetActive(false);
    icon.gameObject().AddComponent<CoinOnUI>(std::vector<engine::ParticleSystem*>{&burst}, &icon);
    return icon.gameObject();
}

void BuildGameWon(LevelUI& ui) {
    GameObject& canvas = MenuCanvas("Game Won Canvas");
    RectTransform& panel = Dialog(canvas, "Game Won Panel", {1040, 820});
    GameObject& p = panel.gameObject();
    GameWonLostPresenter::SceneRefs& menus = ui.endMenus;
    menus.gameWonCanvas = &canvas;
    menus.gameWonBackgroundPanel = &panel;

    menus.gameWonTitle = &Title(panel, "Level Complete!");
    for (int i = 0; i < kCoinIconCount; ++i) menus.coinsOnUI.emplace_back(&CoinIcon(p, i, 245));
    StatTexts(p, 395, menus.gameWonAttemptsText, menus.gameWonJumpsText, menus.gameWonTimeText);
    ButtonPair(panel, 710, "Restart", menus.gameWonRestartButton, menus.gameWonMenuButton);
    // MakeButton hands back only the button, so its caption is looked up among the children. This
    // has to follow ButtonPair, which sets the button pointer.
    menus.gameWonRestartCaption =
        menus.gameWonRestartButton->gameObject().GetComponentInChildren<Text>();
    // Takes the height of the Jumps line, 395 + 70 = 465, so it starts switched off and the
    // statistics have that place to themselves.
    menus.gameWonPlayButton =
        &MakeButton(At(p, "Play Button", {0, 465}, {360, 64}), "Play", kGo, 40);
    menus.gameWonPlayButton->gameObject().SetActive(false);
    HideDialog(canvas, "won");
}

}  // namespace

LevelUI BuildLevelUI() {
    LevelUI ui;
    BuildInGame(ui);
    BuildPause(ui);
    BuildGameOver(ui);
    BuildGameWon(ui);
    return ui;
}

}  // namespace game
