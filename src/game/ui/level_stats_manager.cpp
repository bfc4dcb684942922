/*
 * Shows one level's saved figures in a dialog that pops in and out. UpdateUIElements resolves the
 * page to a level, reads the saves, writes the texts and then starts the opening animation. The OK
 * button, bound in Awake, starts the closing one. The _open flag follows the results of those two
 * animation calls, and isOpen reports it.
 */
#include "game/ui/level_stats_manager.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/ui/menu_animation_util.h"

namespace game {

LevelStatsManager::LevelStatsManager(Levels levels, SceneRefs refs)
    : _levels(std::move(levels)),
      _ownLevels(std::move(refs.ownLevels)),
      _levelStatsCanvas(refs.levelStatsCanvas),
      _levelStatsBackgroundRect(refs.levelStatsBackgroundRect),
      _levelNameText(refs.levelNameText),
      _totalAttemptsValue(refs.totalAttemptsValue),
      _totalJumpsValue(refs.totalJumpsValue),
      _progressValue(refs.progressValue),
      _practiceValue(refs.practiceValue),
      _okButton(refs.okButton) {}

void LevelStatsManager::Awake() {
    if (_okButton) _okButton->onClick.Add([this] { OnOkButtonClicked(); }, this);
}

void LevelStatsManager::OnDestroy() {
    // The handler holds `this`, so it is taken off the button before the manager goes.
    if (_okButton) _okButton->onClick.RemoveAll(this);
}

bool LevelStatsManager::isOpen() const {
    return _open;
}

std::tuple<int, int, float> LevelStatsManager::GetLevelStatsData(const std::string& levelName,
                                                                 const LevelKey& att_key,
                                                                 const LevelKey& jump_key,
                                                                 const LevelKey& perc_key) const {
    // `levelName` is the prefix of the saved entries, not the name shown to the player. The order
    // must match the structured binding in UpdateUIElements: attempts and jumps are both int, so
    // swapping them would still compile.
    return {SaveSystem::LoadValueOr(att_key.For(levelName), 0),
            SaveSystem::LoadValueOr(jump_key.For(levelName), 0),
            static_cast<float>(SaveSystem::LoadValueOr(perc_key.For(levelName), 0))};
}

void LevelStatsManager::UpdateUIElements(int levelIndex) {
    const std::optional<LevelChoice> level = LevelChoice::OfCard(_levels, _ownLevels, levelIndex);
    // A page without a level changes nothing: the texts keep their values and the dialog is not
    // opened.
    if (!level) return;
    const std::string name = level->KeyPrefix(_levels);  // of its saved entries
    const auto [attempts, jumps, progress] =
        GetLevelStatsData(name, keys::kLevelAttempts, keys::kLevelJumps, keys::kLevelBestProgress);
    if (engine::Text* t = _levelNameText.get()) t->setText(level->ShownName(_levels));
    if (engine::Text* t = _totalAttemptsValue.get()) t->setText(fmt::format("{}", attempts));
    if (engine::Text* t = _totalJumpsValue.get()) t->setText(fmt::format("{}", jumps));
    if (engine::Text* t = _progressValue.get()) t->setText(fmt::format("{}%", progress));
    if (engine::Text* t = _practiceValue.get())
        t->setText(
            fmt::format("{}%", SaveSystem::LoadValueOr(keys::kLevelPracticeBest.For(name), 0)));
    // The texts are already filled when the dialog starts to appear. The flag changes only if the
    // animation call reports success; otherwise it keeps its earlier value.
    if (MenuAnimationUtil::AnimateGameMenuIn(_levelStatsBackgroundRect, _levelStatsCanvas))
        _open = true;
}

void LevelStatsManager::OnOkButtonClicked() {
    // The mirror of opening: when the call returns false the dialog still counts as open.
    if (MenuAnimationUtil::AnimateGameMenuOut(_levelStatsBackgroundRect, _levelStatsCanvas))
        _open = false;
}

}  // namespace game
