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
#include "game/ui/ui_particle_view.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::ShapeKind;
using engine::Text;
using engine::TextAnchor;
using engine::Vec2;

constexpr Vec2 kReference{1920, 1080};
constexpr float kMatchHeight = 1;
constexpr int kInGameOrder = 0;
constexpr int kMenuOrder = 10;

// The menu scene's night-blue family, with the sun's gold as the accent.
const Color kBackdrop = Color::Hex(0x0b1120, 0.6f);
const Color kPanel = Color::Hex(0x1f2a44);
const Color kPanelEdge = Color::Hex(0x3b6ea5);
const Color kWell = Color::Hex(0x111a2e);
const Color kGold = Color::Hex(0xffc857);
const Color kCoin = Color::Hex(0xf5d547);
const Color kWhite = Color::Hex(0xffffff);
const Color kSoftWhite = Color::Hex(0xd7e3f4);
const Color kGo = Color::Hex(0x3fae5a);
const Color kBack = Color::Hex(0x4a5a80);

// A rectangle placed by its pivot at `at` from the anchor point (both the same fraction).
RectTransform& Rect(GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
    RectTransform& rt = RectTransform::Create(parent, name);
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setAnchoredPosition(at);
    rt.setSizeDelta(size);
    return rt;
}

// A rectangle centred `y` below the top edge of its parent.
RectTransform& Row(GameObject& parent, const char* name, float y, Vec2 size) {
    RectTransform& rt = RectTransform::Create(parent, name);
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition({0, -y});
    rt.setSizeDelta(size);
    return rt;
}

Image& Fill(RectTransform& rt, Color color, ShapeKind shape = ShapeKind::Rectangle) {
    return rt.gameObject().AddComponent<Image>(color, shape);
}

Image& Decoration(RectTransform& rt, Color color, ShapeKind shape = ShapeKind::Rectangle) {
    Image& image = Fill(rt, color, shape);
    image.setRaycastTarget(false);
    return image;
}

Text& Label(RectTransform& rt, std::string text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false) {
    Text& label = rt.gameObject().AddComponent<Text>(std::move(text), size, color, alignment);
    label.setBold(bold);
    label.setRaycastTarget(false);
    return label;
}

// A framed panel centred on the canvas, over a backdrop that dims the level and takes every
// touch meant for what lies below.
RectTransform& Dialog(GameObject& canvas, const char* name, Vec2 size) {
    RectTransform& backdrop = RectTransform::Create(canvas, "Backdrop");
    backdrop.Stretch();
    Fill(backdrop, kBackdrop);
    RectTransform& panel = Rect(canvas, name, {0.5f, 0.5f}, {0, 0}, size);
    Fill(panel, kPanelEdge);
    RectTransform& face = RectTransform::Create(panel.gameObject(), "Face");
    face.Stretch(6);
    Decoration(face, kPanel);
    return panel;
}

void Title(RectTransform& panel, std::string text) {
    Label(Row(panel.gameObject(), "Title", 80, {900, 90}), std::move(text), 68, kGold,
          TextAnchor::MiddleCenter, true);
}

engine::Button& MakeButton(RectTransform& rt, std::string text, Color color) {
    Fill(rt, color);
    engine::Button& button = rt.gameObject().AddComponent<engine::Button>();
    RectTransform& label = RectTransform::Create(rt.gameObject(), "Label");
    label.Stretch();
    Label(label, std::move(text), 46, kWhite, TextAnchor::MiddleCenter, true);
    return button;
}

// The two buttons at the foot of a dialog: the main action on the left.
void ButtonPair(RectTransform& panel, float y, const char* goText, engine::Button*& go,
                engine::Button*& back) {
    GameObject& p = panel.gameObject();
    RectTransform& left = Row(p, "Go Button", y, {360, 110});
    left.setAnchoredPosition({-200, -y});
    go = &MakeButton(left, goText, kGo);
    RectTransform& right = Row(p, "Menu Button", y, {360, 110});
    right.setAnchoredPosition({200, -y});
    back = &MakeButton(right, "Menu", kBack);
}

struct Bar {
    GameObject* object;
    Image* fill;
};

// A bar with a horizontal fill inset in a dark well.
Bar ProgressBar(RectTransform& rt, Color fillColor, float inset) {
    Fill(rt, kWell).setRaycastTarget(false);
    RectTransform& fill = RectTransform::Create(rt.gameObject(), "Fill");
    fill.Stretch(inset);
    Image& image = Decoration(fill, fillColor);
    image.setFillMethod(Image::FillMethod::Horizontal);
    image.setFillAmount(0);
    return {&rt.gameObject(), &image};
}

// A box with a check mark and its label; the whole row takes the touch.
engine::Toggle& MakeToggle(RectTransform& row, std::string text) {
    Fill(row, Color(0, 0, 0, 0));
    RectTransform& box = Rect(row.gameObject(), "Box", {0, 0.5f}, {0, 0}, {72, 72});
    Image& frame = Decoration(box, kSoftWhite);
    RectTransform& well = RectTransform::Create(box.gameObject(), "Well");
    well.Stretch(6);
    Decoration(well, kWell);
    RectTransform& check = RectTransform::Create(box.gameObject(), "Checkmark");
    check.Stretch(16);
    Image& mark = Decoration(check, kGold);
    RectTransform& label = Rect(row.gameObject(), "Label", {0, 0.5f}, {96, 0}, {340, 72});
    Label(label, std::move(text), 40, kWhite, TextAnchor::MiddleLeft);
    engine::Toggle& toggle = row.gameObject().AddComponent<engine::Toggle>(true);
    toggle.setTargetGraphic(&frame);
    toggle.setGraphic(&mark);
    return toggle;
}

// A labelled 0..1 slider: label on the left, a track with a gold fill and a round handle.
engine::Slider& MakeSlider(GameObject& panel, const char* name, float y, std::string text) {
    RectTransform& row = Row(panel, name, y, {900, 80});
    RectTransform& label = Rect(row.gameObject(), "Label", {0, 0.5f}, {0, 0}, {300, 80});
    Label(label, std::move(text), 40, kWhite, TextAnchor::MiddleLeft);

    RectTransform& area = Rect(row.gameObject(), "Slider", {1, 0.5f}, {0, 0}, {560, 80});
    Fill(area, Color(0, 0, 0, 0));
    RectTransform& track = RectTransform::Create(area.gameObject(), "Track");
    track.setAnchors({0, 0.5f}, {1, 0.5f});
    track.setSizeDelta({0, 18});
    Decoration(track, kWell);
    RectTransform& fillArea = RectTransform::Create(track.gameObject(), "Fill Area");
    fillArea.Stretch();
    RectTransform& fill = RectTransform::Create(fillArea.gameObject(), "Fill");
    fill.setSizeDelta({0, 0});
    Decoration(fill, kGold);
    RectTransform& handleArea = RectTransform::Create(area.gameObject(), "Handle Area");
    handleArea.Stretch();
    RectTransform& handle = RectTransform::Create(handleArea.gameObject(), "Handle");
    handle.setSizeDelta({56, 56 - 80});
    Image& knob = Decoration(handle, kWhite, ShapeKind::Circle);

    engine::Slider& slider = area.gameObject().AddComponent<engine::Slider>(0.0f, 1.0f, 1.0f);
    slider.setFillRect(&fill);
    slider.setHandleRect(&handle);
    slider.setTargetGraphic(&knob);
    return slider;
}

GameObject& MenuCanvas(const char* name) {
    GameObject& canvas =
        engine::Canvas::Create(name, kReference, kMatchHeight, kMenuOrder).gameObject();
    return canvas;
}

void BuildInGame(LevelUI& ui) {
    engine::Canvas& canvas =
        engine::Canvas::Create("In-Game Canvas", kReference, kMatchHeight, kInGameOrder);
    GameObject& root = canvas.gameObject();
    ui.inGameCanvas = &canvas;
    ui.inGameCanvasGroup = &root.AddComponent<engine::CanvasGroup>();

    RectTransform& pause = Rect(root, "Pause Button", {1, 1}, {-36, -36}, {112, 112});
    Fill(pause, Color::Hex(0x0b1120, 0.45f));
    ui.pauseButton = &pause.gameObject().AddComponent<engine::Button>();
    for (float x : {-17.0f, 17.0f})
        Decoration(Rect(pause.gameObject(), "Bar", {0.5f, 0.5f}, {x, 0}, {20, 56}), kWhite);

    RectTransform& bar = Rect(root, "Level Progress", {0.5f, 1}, {0, -48}, {900, 34});
    const Bar b = ProgressBar(bar, kWhite, 5);
    ui.levelProgressObject = b.object;
    ui.levelProgressFill = b.fill;
}

void BuildPause(LevelUI& ui) {
    GameObject& canvas = MenuCanvas("Pause Canvas");
    RectTransform& panel = Dialog(canvas, "Pause Panel", {1120, 860});
    GameObject& p = panel.gameObject();
    ui.pauseCanvas = &canvas;
    ui.pauseBackgroundPanel = &panel;

    Title(panel, "Paused");
    ui.levelNameText = &Label(Row(p, "Level Name", 165, {960, 64}), "", 48, kWhite,
                              TextAnchor::MiddleCenter, true);
    Label(Row(p, "Best Caption", 232, {960, 44}), "Best progress", 34, kSoftWhite);
    RectTransform& best = Row(p, "Best Progress", 290, {820, 56});
    ui.bestProgressFill = ProgressBar(best, kGold, 6).fill;
    RectTransform& bestText = RectTransform::Create(best.gameObject(), "Text");
    bestText.Stretch();
    ui.bestProgressText = &Label(bestText, "0%", 38, kWhite, TextAnchor::MiddleCenter, true);

    RectTransform& retry = Row(p, "Auto Retry", 400, {440, 80});
    retry.setAnchoredPosition({-230, -400});
    ui.autoRetryToggle = &MakeToggle(retry, "Auto retry");
    RectTransform& showBar = Row(p, "Progress Bar", 400, {440, 80});
    showBar.setAnchoredPosition({230, -400});
    ui.progressBarToggle = &MakeToggle(showBar, "Progress bar");

    ui.sfxSlider = &MakeSlider(p, "Sound Effects", 505, "Sound effects");
    ui.musicSlider = &MakeSlider(p, "Music", 600, "Music");

    ButtonPair(panel, 755, "Resume", ui.resumeButton, ui.pauseMenuButton);
    canvas.SetActive(false);
}

// The three texts both end menus show, stacked from `y` down.
void StatTexts(GameObject& panel, float y, Text*& attempts, Text*& jumps, Text*& time) {
    attempts = &Label(Row(panel, "Attempts", y, {800, 60}), "Attempts: 0", 46, kWhite);
    jumps = &Label(Row(panel, "Jumps", y + 70, {800, 60}), "Jumps: 0", 46, kWhite);
    time = &Label(Row(panel, "Time", y + 140, {800, 60}), "Time: 00:00", 46, kWhite);
}

void BuildGameOver(LevelUI& ui) {
    GameObject& canvas = MenuCanvas("Game Over Canvas");
    RectTransform& panel = Dialog(canvas, "Game Over Panel", {1040, 780});
    GameObject& p = panel.gameObject();
    ui.gameOverCanvas = &canvas;
    ui.gameOverPanel = &panel;

    Title(panel, "Game Over");
    RectTransform& bar = Row(p, "Progress", 200, {820, 64});
    ui.progressFill = ProgressBar(bar, kGold, 6).fill;
    RectTransform& text = RectTransform::Create(bar.gameObject(), "Text");
    text.Stretch();
    ui.progressText = &Label(text, "0%", 42, kWhite, TextAnchor::MiddleCenter, true);
    StatTexts(p, 320, ui.attemptText, ui.jumpsText, ui.timeText);
    ButtonPair(panel, 670, "Restart", ui.restartButton, ui.menuButton);
    canvas.SetActive(false);
}

// One coin's slot and its popping icon, with a burst of sparks from behind the coin.
GameObject& CoinIcon(GameObject& panel, int index, float y) {
    const float x = (static_cast<float>(index) - 1) * 220;
    RectTransform& slot = Row(panel, "Coin Slot", y, {150, 150});
    slot.setAnchoredPosition({x, -y});
    Decoration(slot, kWell, ShapeKind::Circle);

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
    sparks.seed = static_cast<std::uint32_t>(7 + index);
    RectTransform& effects = RectTransform::Create(slot.gameObject(), "Sparks");
    effects.Stretch();
    engine::ParticleSystem& burst = AddUIParticles(effects.gameObject(), sparks);

    RectTransform& icon = Rect(slot.gameObject(), "Coin Icon", {0.5f, 0.5f}, {0, 0}, {150, 150});
    Decoration(icon, kCoin, ShapeKind::Circle);
    RectTransform& ring = RectTransform::Create(icon.gameObject(), "Ring");
    ring.Stretch(18);
    Decoration(ring, kGold, ShapeKind::Circle);
    RectTransform& face = RectTransform::Create(ring.gameObject(), "Face");
    face.Stretch(10);
    Decoration(face, kCoin, ShapeKind::Circle);
    icon.gameObject().SetActive(false);
    icon.gameObject().AddComponent<CoinOnUI>(std::vector<engine::ParticleSystem*>{&burst}, &icon);
    return icon.gameObject();
}

void BuildGameWon(LevelUI& ui) {
    GameObject& canvas = MenuCanvas("Game Won Canvas");
    RectTransform& panel = Dialog(canvas, "Game Won Panel", {1040, 820});
    GameObject& p = panel.gameObject();
    ui.gameWonCanvas = &canvas;
    ui.gameWonPanel = &panel;

    Title(panel, "Level Complete!");
    for (int i = 0; i < kCoinIconCount; ++i) ui.coinsOnUI.push_back(&CoinIcon(p, i, 245));
    StatTexts(p, 395, ui.gameWonAttemptsText, ui.gameWonJumpsText, ui.gameWonTimeText);
    ButtonPair(panel, 710, "Restart", ui.gameWonRestartButton, ui.gameWonMenuButton);
    canvas.SetActive(false);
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

PauseManager::SceneRefs LevelUI::PauseRefs(LevelProgress* levelProgress) const {
    PauseManager::SceneRefs r;
    r.levelProgress = levelProgress;
    r.pauseButton = pauseButton;
    r.resumeButton = resumeButton;
    r.menuButton = pauseMenuButton;
    r.pauseBackgroundPanel = pauseBackgroundPanel;
    r.pauseCanvas = pauseCanvas;
    r.autoRetryToggle = autoRetryToggle;
    r.progressBarToggle = progressBarToggle;
    r.progressText = bestProgressText;
    r.levelNameText = levelNameText;
    r.fillImage = bestProgressFill;
    r.sfxSlider = sfxSlider;
    r.musicSlider = musicSlider;
    return r;
}

GameWonLostPresenter::SceneRefs LevelUI::PresenterRefs(LevelProgress* levelProgress) const {
    GameWonLostPresenter::SceneRefs r;
    r.levelProgress = levelProgress;
    r.restartButton = restartButton;
    r.menuButton = menuButton;
    r.gameOverCanvas = gameOverCanvas;
    r.backgroundPanel = gameOverPanel;
    r.fillImage = progressFill;
    r.attemptText = attemptText;
    r.jumpsText = jumpsText;
    r.timeText = timeText;
    r.progressText = progressText;
    r.coinsOnUI = coinsOnUI;
    r.gameWonRestartButton = gameWonRestartButton;
    r.gameWonMenuButton = gameWonMenuButton;
    r.gameWonCanvas = gameWonCanvas;
    r.gameWonBackgroundPanel = gameWonPanel;
    r.gameWonAttemptsText = gameWonAttemptsText;
    r.gameWonJumpsText = gameWonJumpsText;
    r.gameWonTimeText = gameWonTimeText;
    return r;
}

}  // namespace game
