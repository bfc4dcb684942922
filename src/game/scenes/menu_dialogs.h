#pragma once
// The menu scene's dialogs, each on its own canvas above the menu, built hidden.
#include "game/customization/apply_changes_manager.h"
#include "game/ui/how_to_play_manager.h"
#include "game/ui/level_stats_manager.h"
#include "game/ui/on_board_presenter.h"
#include "game/ui/user_level_menu.h"

namespace game {

// Drawn above the menu's own canvas.
inline constexpr int kMenuDialogOrder = 20;

LevelStatsManager::SceneRefs BuildLevelStatsDialog();
HowToPlayManager::SceneRefs BuildHowToPlayDialog();
// The welcome pages; their continue buttons pulse.
OnBoardPresenter::SceneRefs BuildWelcomeDialog();
// Keep or discard the character area's picks; the menu's bar is set by the caller.
ApplyChangesManager::SceneRefs BuildApplyChangesDialog();
// The small menu of a card of the player's own levels (export, import, delete).
UserLevelMenu::SceneRefs BuildUserLevelMenu();

}  // namespace game
