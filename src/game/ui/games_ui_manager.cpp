/*
 * Fills the level cards once in Awake and turns clicks on them into scene changes. A card is known
 * by its index alone: the play button list sets how many cards are walked, and LevelChoice::OfCard
 * maps an index to a shipped or own level. The same index then picks the label, bar, coins and
 * practice entries. A click hands the chosen level to GameManager and asks for the level scene;
 * the create button and the card past the last level lead to the editor instead.
 */
#include "game/ui/games_ui_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/scene_indices.h"
#include "game/save/deployment_settings.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/state/game_manager.h"
#include "game/state/sound_manager.h"

namespace game {

namespace {
// Gives nullptr for an index past the end, so a list shorter than the play buttons leaves those
// cards without that piece instead of reading out of bounds.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

GamesUIManager::GamesUIManager(Levels levels, std::vector<LevelData> levelsData, SceneRefs refs)
    : _levels(std::move(levels)),
      _levelsData(std::move(levelsData)),
      _setOfCoins(std::move(refs.setOfCoins)),
      _ownLevels(std::move(refs.ownLevels)),
      _createButton(refs.createButton) {
    // The raw scene pointers become Refs in the same order, since the position in each list is
    // what ties a piece to its card.
    for (engine::Button* b : refs.playButtons) _playButtons.emplace_back(b);
    for (engine::Text* t : refs.percentageTexts) _percentageTexts.emplace_back(t);
    for (engine::Image* i : refs.fillImage) _fillImage.emplace_back(i);
    for (engine::Text* t : refs.levelNames) _levelNames.emplace_back(t);
    for (engine::Button* b : refs.practiceButtons) _practiceButtons.emplace_back(b);
    for (engine::Text* t : refs.practiceTexts) _practiceTexts.emplace_back(t);
}

void GamesUIManager::Awake() {
    // Taken at creation: a level may be entered before the menu's first frame (a scripted run).
    _store = DeploymentSettings::Get().publishedStore.storeName;
    if (engine::Button* create = _createButton.get())
        create->onClick.Add([this] { OpenEditor(); }, this);
    for (std::size_t i = 0; i < _playButtons.size(); ++i) {
        // Captured by value, so each handler keeps its own card's number after the loop has moved
        // on.
        const int level = static_cast<int>(i);
        if (engine::Button* play = _playButtons[i].get())
            play->onClick.Add([this, level] { OnPlayButtonClicked(level); }, this);
        if (engine::Button* practice = At(_practiceButtons, i))
            practice->onClick.Add([this, level] { OnPlayButtonClicked(level, true); }, this);
        // The buttons are bound before this check, so a card without a level still reacts to
        // clicks; only its texts, bar and coins are left unfilled.
        const std::optional<LevelChoice> card = LevelChoice::OfCard(_levels, _ownLevels, level);
        if (!card) continue;
        const std::string name = card->KeyPrefix(_levels);  // of its saved entries
        const int progress = SaveSystem::LoadValueOr(keys::kLevelBestProgress.For(name), 0);
        if (engine::Text* text = At(_percentageTexts, i))
            text->setText(fmt::format("{}%", progress));
        // The saved progress is a whole percentage and the bar takes a fraction: 45 gives 0.45.
        // Without the cast the integer division would give 0 for everything below 100.
        if (engine::Image* fill = At(_fillImage, i))
            fill->setFillAmount(static_cast<float>(progress) / 100);
        if (i < _setOfCoins.size() &&
            SaveSystem::IsThisGameHasGameSave(keys::kLevelCoins.For(name).name)) {
            const int coins = SaveSystem::LoadValueOr(keys::kLevelCoins.For(name), 0);
            const std::vector<engine::GameObject*>& icons = _setOfCoins[i].setOfCoins;
            // Switches on the first `coins` icons: with 2 saved and 3 icons, icons 0 and 1. A
            // saved count above the number of icons stops at the last icon.
            for (std::size_t c = 0; c < icons.size() && static_cast<int>(c) < coins; ++c)
                if (icons[c]) icons[c]->SetActive(true);
        }
        if (engine::Text* label = At(_levelNames, i)) label->setText(card->ShownName(_levels));
        if (engine::Text* text = At(_practiceTexts, i))
            text->setText(
                fmt::format("Practice best {}%",
                            SaveSystem::LoadValueOr(keys::kLevelPracticeBest.For(name), 0)));
    }
}

void GamesUIManager::OnDestroy() {
    // The handlers hold `this`, so they have to go before the manager does; `this` is also the
    // owner they were added under.
    for (const auto* buttons : {&_playButtons, &_practiceButtons})
        for (const auto& button : *buttons)
            if (engine::Button* b = button.get()) b->onClick.RemoveAll(this);
    if (engine::Button* create = _createButton.get()) create->onClick.RemoveAll(this);
}

void GamesUIManager::OnPlayButtonClicked(int levelIndex, bool practice) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // The index just past all levels: with 3 shipped and 2 own levels, cards 0 to 2 are shipped, 3
    // and 4 are own, and 5 opens the editor.
    const int createCard = static_cast<int>(_levels.levelNames.size() + _ownLevels.size());
    if (levelIndex == createCard) {
        OpenEditor();
        return;
    }
    const std::optional<LevelChoice> card = LevelChoice::OfCard(_levels, _ownLevels, levelIndex);
    if (!card) return;
    // A player's level takes the first level's look.
    const std::size_t look = card->IsUser() ? 0 : static_cast<std::size_t>(levelIndex);
    // Tested before anything is logged or stored, so a card without level data leaves
    // GameManager's selection as it was.
    if (look >= _levelsData.size()) return;
    // Only the shipped levels are reported: a player's level's name is the player's own text.
    if (!card->IsUser()) LogWhichLevelEntered(levelIndex);
    game->SetLevelData(_levelsData[look]);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(0);
    // Data, choice and practice flag are all set before EnterScene, so the selection is complete
    // when the level scene is requested.
    game->SetLevelChoice(*card);
    game->SetPracticeSelected(practice);
    game->EnterScene(kLevelScene);
}

void GamesUIManager::OpenEditor() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(0);
    game->EnterScene(kEditorScene);
}

void GamesUIManager::LogWhichLevelEntered(int levelIndex) {
    const std::size_t i = static_cast<std::size_t>(levelIndex);
    // A negative index turns into a huge unsigned value and is turned away here too.
    if (i >= _levels.levelNames.size()) return;
    std::string n = _levels.levelNames[i];
    std::erase(n, ' ');
    // Either destination may be unset, and calling an empty std::function would throw. A level
    // named "Level One" is sent as "LevelOne", both inside this event's name and as its value; the
    // tracker event below has the level only as its value.
    if (_analytics.logPlatformEvent)
        _analytics.logPlatformEvent(fmt::format("{}_level_played_{}", n, _store), "level", n);
    if (_analytics.trackEvent)
        _analytics.trackEvent("quenvastgame_NumberLevelsPlayed_Production_" + _store,
                              "levels_played", n);
}

}  // namespace game
