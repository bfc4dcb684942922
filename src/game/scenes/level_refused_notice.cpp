/*
 * Puts a dialog over a level scene that has no level; its button and the Escape key, which the
 * behaviour on the dialog's canvas polls every frame, both leave through BackToTheMenu.
 */
#include "game/scenes/level_refused_notice.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/scenes.h"
#include "game/scenes/widgets.h"
#include "game/state/game_manager.h"

namespace game {

namespace {

// Above the level's own menus, which cannot be used without a level.
constexpr int kNoticeOrder = 20;

void BackToTheMenu() {
    // The game manager picks the destination through BackScene(); with no manager the request does
    // nothing.
    if (GameManager* game = GameManager::Instance()) game->EnterScene(game->BackScene());
}

}  // namespace

void LevelRefusedNotice::Update() {
    const auto* input = engine::Engine::Get().Find<engine::InputSystem>();
    if (input && input->KeyPressed(engine::Key::Escape)) BackToTheMenu();
}

void BuildLevelRefusedNotice(const std::string& levelName, const std::string& reason,
                             engine::GameObject* pauseButton) {
    // The caller passes null when the level's UI has no pause button.
    if (pauseButton) pauseButton->SetActive(false);
    using namespace widgets;
    engine::GameObject& canvas = MakeCanvas("Level Refused Canvas", kNoticeOrder).gameObject();
    engine::RectTransform& panel = Dialog(canvas, "Level Refused Panel", {1400, 700});
    Label(Row(panel.gameObject(), "Title", 80, {1300, 90}), "This level cannot be played", 68,
          kGold, engine::TextAnchor::MiddleCenter, true);
    // The name is shown as given: for an unnamed level the level scene passes its number, so
    // shipped index 3 reads "level 3", quotes included.
    Label(Row(panel.gameObject(), "Level", 200, {1300, 70}), "\"" + levelName + "\"", 50, kWhite);
    Label(Row(panel.gameObject(), "Reason", 360, {1300, 220}), reason, 30, kSoftWhite);
    engine::Button& back =
        MakeButton(Row(panel.gameObject(), "Menu", 590, {420, 120}), "Menu", kBack);
    back.onClick.Add(BackToTheMenu);
    // Without this component only the button would lead out.
    canvas.AddComponent<LevelRefusedNotice>();
}

}  // namespace game
