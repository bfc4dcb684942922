/*
 * Fills, opens and closes the two menus that end an attempt. The game-over side is opened by a
 * direct call, while the won side starts from the camera-shake event, where a crash is filtered
 * out by asking the model. The won menu then runs as a timed sequence whose handle is kept, so
 * that a restart or another win can stop it. The run's figures must be copied into the labels
 * before the recorder's temporary counters are reset. Widgets and managers are looked up at each
 * use and skipped when absent.
 */
#include "game/flow/game_won_lost_presenter.h"
#include "game/common/scene_indices.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/camera/camera_shake.h"
#include "game/flow/game_won_lost_model.h"
#include "game/flow/practice_manager.h"
#include "game/progress/coin_tracker.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_stats_recorder.h"
#include "game/state/game_manager.h"
#include "game/state/sound_bank.h"
#include "game/state/sound_manager.h"
#include "game/ui/menu_animation_util.h"

namespace game {

namespace {
void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->setText(std::move(text));
}

// The attempts, jumps and time of the run so far, as both menus show them.
void ShowRunStats(const engine::Ref<engine::Text>& attempts, const engine::Ref<engine::Text>& jumps,
                  const engine::Ref<engine::Text>& time) {
    const LevelStatsRecorder* recorder = LevelStatsRecorder::Instance();
    // Without a recorder the labels keep whatever they showed before.
    if (!recorder) return;
    const auto [attemptCount, jumpCount, timeText] = recorder->GetTempLevelData();
    SetText(attempts, fmt::format("Attempts: {0}", attemptCount));
    SetText(jumps, fmt::format("Jumps: {0}", jumpCount));
    SetText(time, "Time: " + timeText);
}
}  // namespace

void GameWonLostPresenter::SetGameWonLostModel(GameWonLostModel* model) {
    // Until this is set, the end of any shake counts as a win, and a restart closes the menu
    // without resetting the level.
    _gameWonLostModel = model;
}

void GameWonLostPresenter::Awake() {
    _shakeEnded = {CameraShake::OnCameraShakeEnded, [this] { OpenGameWonUI(); }};
    // The second argument to Add marks this presenter as the listener's owner. OnDestroy removes
    // listeners by the same mark, which matters because the lambdas capture this.
    for (auto* b : {_refs.restartButton.get(), _refs.gameWonRestartButton.get()})
        if (b) b->onClick.Add([this] { OnRestartButtonClicked(); }, this);
    for (auto* b : {_refs.menuButton.get(), _refs.gameWonMenuButton.get()})
        if (b) b->onClick.Add([this] { OnMenuButtonClicked(); }, this);
    if (engine::Button* b = _refs.gameWonPlayButton.get())
        b->onClick.Add([this] { OnPlayButtonClicked(); }, this);
}

void GameWonLostPresenter::OnDestroy() {
    for (auto* b :
         {_refs.restartButton.get(), _refs.gameWonRestartButton.get(), _refs.menuButton.get(),
          _refs.gameWonMenuButton.get(), _refs.gameWonPlayButton.get()})
        if (b) b->onClick.RemoveAll(this);
}

void GameWonLostPresenter::OpenGameOverUI() {
    UpdateGameOverMenu();
    MenuAnimationUtil::AnimateGameMenuIn(_refs.backgroundPanel, _refs.gameOverCanvas);
}

void GameWonLostPresenter::UpdateGameOverMenu() {
    ShowRunStats(_refs.attemptText, _refs.jumpsText, _refs.timeText);
    if (const LevelProgress* progress = _refs.levelProgress.get()) {
        // With no level progress, the text and the bar stay as they were.
        SetText(_refs.progressText, progress->GetCurrentProgressText());
        if (engine::Image* fill = _refs.fillImage.get())
            fill->setFillAmount(progress->GetCurrentProgressFillAmount());
    }
}

void GameWonLostPresenter::UpdateGameWonMenu() {
    ShowRunStats(_refs.gameWonAttemptsText, _refs.gameWonJumpsText, _refs.gameWonTimeText);
    const GameManager* game = GameManager::Instance();
    // Two flags are needed because a normal attempt with crashes off is no practice run yet saves
    // nothing: it gets "Practice complete!" with the caption "Restart", where a practice run gets
    // "Practice again". With no game manager the run counts as normal and saved.
    const bool practice = game && game->PracticeRun();
    // A run that saved nothing says so: a practice run, or one where crashes were off.
    const bool saved = !game || game->SavesProgress();
    SetText(_refs.gameWonTitle, saved ? "Level Complete!" : "Practice complete!");
    SetText(_refs.gameWonRestartCaption, practice ? "Practice again" : "Restart");
    // The Play button takes the jumps' row: a practice run's jumps count for nothing.
    if (engine::Button* play = _refs.gameWonPlayButton.get())
        play->gameObject().SetActive(practice);
    // Set both ways on every call, since the same menu may serve a practice win first and a normal
    // one next.
    if (engine::Text* jumps = _refs.gameWonJumpsText.get())
        jumps->gameObject().SetActive(!practice);
    // Overwrites the attempts line that ShowRunStats has just filled, so it has to come after that
    // call.
    if (practice) {
        const PracticeManager* manager = PracticeManager::Instance();
        SetText(_refs.gameWonAttemptsText,
                fmt::format("Practice deaths: {0}", manager ? manager->Deaths() : 0));
    } else if (!saved) {
        SetText(_refs.gameWonAttemptsText, "A practice run: crashes were off");
    }
}

void GameWonLostPresenter::OpenGameWonUI() {
    if (const GameWonLostModel* model = _gameWonLostModel.get(); model && model->IsGameOver())
        return;
    UpdateGameWonMenu();
    if (LevelStatsRecorder* recorder = LevelStatsRecorder::Instance()) recorder->ResetDefault();
    DisableCoinsOnUI();
    StopSequence(_gameWonSequence);
    _gameWonSequence = StartSequence(ShowGameWonMenu());
}

// With two coins the menu opens at 1.0 s, the icons pop at 1.35 s and 1.70 s, and the rating check
// comes at 2.10 s: the loop's last 0.35 s wait plus kRatingDelay. With no coins that check comes
// at 1.40 s.
engine::Sequence GameWonLostPresenter::ShowGameWonMenu() {
    co_await _waitOneSecond;
    MenuAnimationUtil::AnimateGameMenuIn(_refs.gameWonBackgroundPanel, _refs.gameWonCanvas);
    co_await _waitForRealtimeSeconds;
    const CoinTracker* tracker = CoinTracker::Instance();
    const int coins = tracker ? tracker->CoinsCollected() : 0;
    // Bounded by the icon list as well, so a count larger than the list cannot index past its end.
    for (int i = 0; i < coins && i < static_cast<int>(_refs.coinsOnUI.size()); ++i) {
        if (engine::GameObject* icon = _refs.coinsOnUI[i].get()) icon->SetActive(true);
        co_await _waitForRealtimeSeconds;
    }
    co_await engine::WaitForSecondsRealtime(kRatingDelay);
    // Calling an empty std::function throws, so both are tested before either is called.
    if (_ratingPrompt.isPlayerReviewedTheGame && _ratingPrompt.openPlatformSpecificRateUs &&
        !_ratingPrompt.isPlayerReviewedTheGame())
        _ratingPrompt.openPlatformSpecificRateUs();
}

void GameWonLostPresenter::DisableCoinsOnUI() {
    const CoinTracker* tracker = CoinTracker::Instance();
    const int coins = tracker ? tracker->CoinsCollected() : 0;
    // With two coins collected, only icons 0 and 1 are switched off; these are the ones
    // ShowGameWonMenu lights again.
    for (int i = 0; i < coins && i < static_cast<int>(_refs.coinsOnUI.size()); ++i)
        if (engine::GameObject* icon = _refs.coinsOnUI[i].get()) icon->SetActive(false);
}

void GameWonLostPresenter::OnRestartButtonClicked() {
    // A restart while the coins are still popping must not switch icons on in the closed menu:
    // they would pop again, uncounted, when the next win opens it.
    StopSequence(_gameWonSequence);
    _gameWonSequence = {};
    // The game-over canvas decides which menu to close; if it is not showing, the won menu is
    // taken to be the open one.
    if (_refs.gameOverCanvas && _refs.gameOverCanvas->activeInHierarchy())
        MenuAnimationUtil::AnimateGameMenuOut(_refs.backgroundPanel, _refs.gameOverCanvas);
    else
        MenuAnimationUtil::AnimateGameMenuOut(_refs.gameWonBackgroundPanel, _refs.gameWonCanvas);
    if (GameManager* gm = GameManager::Instance()) gm->UnpauseGame();
    if (GameWonLostModel* model = _gameWonLostModel.get()) model->ResetLevel();
}

void GameWonLostPresenter::OnPlayButtonClicked() {
    // The choice has to change before the restart below, which is when the next attempt picks it
    // up.
    if (GameManager* game = GameManager::Instance()) game->SetPracticeSelected(false);
    OnRestartButtonClicked();
}

void GameWonLostPresenter::OnMenuButtonClicked() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX(static_cast<int>(SoundEffect::BackToMenu));
    if (GameManager* gm = GameManager::Instance()) gm->EnterScene(gm->BackScene());
}

bool GameWonLostPresenter::IsMenuOpen() const {
    return (_refs.gameOverCanvas && _refs.gameOverCanvas->activeInHierarchy()) ||
           (_refs.gameWonCanvas && _refs.gameWonCanvas->activeInHierarchy());
}

}  // namespace game
