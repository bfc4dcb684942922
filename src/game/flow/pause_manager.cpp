/*
 * Runs the in-level pause panel and the settings on it. Awake loads the two saved toggles and
 * shows them before it attaches listeners; after that, each widget's change arrives at its own
 * handler, which updates a field, the save or a manager. RefreshPanel pulls the current values
 * into the panel at the start and at each pause. Code that sets a widget uses the WithoutNotify
 * setters, so that showing a value does not run the handler that would store or apply it.
 */
#include "game/flow/pause_manager.h"
#include "game/common/scene_indices.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_stats_recorder.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/state/game_manager.h"
#include "game/state/sound_bank.h"
#include "game/state/sound_manager.h"
#include "game/ui/menu_animation_util.h"

namespace game {

void PauseManager::Awake() {
    // LoadToggleValue gives 1 when nothing is saved, so both settings start on; a stored value
    // other than 1 reads as off.
    _autoRetryEnabled = LoadToggleValue(keys::kAutoRetry) == 1;
    _progressBarEnabled = LoadToggleValue(keys::kProgressBar) == 1;
    // Before any listener exists, so showing the saved state saves nothing.
    if (engine::Toggle* t = _refs.autoRetryToggle.get()) t->SetIsOnWithoutNotify(_autoRetryEnabled);
    if (engine::Toggle* t = _refs.progressBarToggle.get())
        t->SetIsOnWithoutNotify(_progressBarEnabled);
    // The setter above notifies nobody, so the bar itself has to be switched here.
    ShowProgressBar(_progressBarEnabled);

    if (engine::Button* b = _refs.pauseButton.get())
        b->onClick.Add([this] { OnPauseButtonClicked(); }, this);
    if (engine::Button* b = _refs.resumeButton.get())
        b->onClick.Add([this] { OnResumeButtonClicked(); }, this);
    if (engine::Button* b = _refs.menuButton.get())
        b->onClick.Add([this] { OnMenuButtonClicked(); }, this);
    if (engine::Toggle* t = _refs.autoRetryToggle.get())
        t->onValueChanged.Add(this, &PauseManager::OnAutoRetryToggled);
    if (engine::Toggle* t = _refs.progressBarToggle.get())
        t->onValueChanged.Add(this, &PauseManager::OnProgressBarToggled);
    // Practice has no saved value to load; RefreshPanel sets this toggle from the game manager
    // instead.
    if (engine::Toggle* t = _refs.practiceToggle.get())
        t->onValueChanged.Add(this, &PauseManager::OnPracticeToggled);
    if (engine::Slider* s = _refs.sfxSlider.get())
        s->onValueChanged.Add(this, &PauseManager::OnSfxSliderValueChanged);
    if (engine::Slider* s = _refs.musicSlider.get())
        s->onValueChanged.Add(this, &PauseManager::OnMusicSliderValueChanged);
}

void PauseManager::Start() {
    RefreshPanel();
}

void PauseManager::OnDestroy() {
    // The listeners point back at this object, so they are taken off the widgets that still exist
    // before it goes.
    for (auto* b : {_refs.pauseButton.get(), _refs.resumeButton.get(), _refs.menuButton.get()})
        if (b) b->onClick.RemoveAll(this);
    for (auto* t :
         {_refs.autoRetryToggle.get(), _refs.progressBarToggle.get(), _refs.practiceToggle.get()})
        if (t) t->onValueChanged.RemoveAll(this);
    for (auto* s : {_refs.sfxSlider.get(), _refs.musicSlider.get()})
        if (s) s->onValueChanged.RemoveAll(this);
}

int PauseManager::LoadToggleValue(const FixedKey& key) const {
    return SaveSystem::LoadValueOr(key, 1);
}

void PauseManager::SaveToggleValue(bool value, const FixedKey& key) const {
    SaveSystem::SaveValue(value ? 1 : 0, key);
}

void PauseManager::RefreshPanel() {
    // The game manager holds the choice, which can change outside this panel: the won menu's Play
    // button turns it off.
    if (engine::Toggle* t = _refs.practiceToggle.get())
        if (const GameManager* game = GameManager::Instance())
            t->SetIsOnWithoutNotify(game->PracticeSelected());
    if (LevelProgress* progress = _refs.levelProgress.get()) {
        if (engine::Text* t = _refs.progressText.get())
            t->setText(progress->GetHighestProgressText());
        if (engine::Image* i = _refs.fillImage.get())
            i->setFillAmount(progress->GetHighestProgressFillAmount());
    }
    if (engine::Text* t = _refs.levelNameText.get()) {
        const LevelStatsRecorder* recorder = LevelStatsRecorder::Instance();
        // With no recorder the name is blanked, while the other widgets keep their old contents
        // when their source is missing.
        t->setText(recorder ? recorder->ShownName() : std::string());
    }
    // Without notification, or filling the panel would send each volume straight back to the sound
    // manager.
    if (const SoundManager* sound = SoundManager::Instance()) {
        if (engine::Slider* s = _refs.sfxSlider.get())
            s->SetValueWithoutNotify(sound->GetSfxVolume());
        if (engine::Slider* s = _refs.musicSlider.get())
            s->SetValueWithoutNotify(sound->GetMusicVolume());
    }
}

void PauseManager::ShowProgressBar(bool shown) {
    if (LevelProgress* progress = _refs.levelProgress.get())
        progress->ToggleProgressBarOnOff(shown);
}

void PauseManager::PauseIfPausable() {
    // This test comes before the state check below, so a test run is left even when the game is
    // not running. With no game manager the method does nothing.
    const GameManager* gm = GameManager::Instance();
    // A test run of the editor's goes straight back to the editor.
    if (gm && gm->BackScene() != kMenuScene) {
        OnMenuButtonClicked();
        return;
    }
    const engine::Button* pause = _refs.pauseButton.get();
    // The button's own state is part of the test, so hiding or disabling it also blocks the key.
    if (gm && gm->GetGameState() == GameState::Running && pause && pause->IsInteractable() &&
        pause->gameObject().activeInHierarchy())
        OnPauseButtonClicked();
}

bool PauseManager::IsPaused() const {
    const GameManager* gm = GameManager::Instance();
    // Reads only the game state, not the canvas, so it already answers false while the panel is
    // still animating out.
    return gm && gm->GetGameState() == GameState::Paused;
}

void PauseManager::OnPauseButtonClicked() {
    // A paused game may be left for good: what was saved goes to the disk now.
    SaveSystem::FlushSoon();
    // Refreshed before the panel opens, so it does not come up with the figures of the previous
    // pause.
    RefreshPanel();
    MenuAnimationUtil::AnimateGameMenuIn(_refs.pauseBackgroundPanel, _refs.pauseCanvas);
    if (GameManager* gm = GameManager::Instance()) gm->PauseGame();
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseMusic();
}

void PauseManager::OnResumeButtonClicked() {
    // Undoes OnPauseButtonClicked: panel, game and music each have their counterpart here, so a
    // step added to one needs its match in the other.
    MenuAnimationUtil::AnimateGameMenuOut(_refs.pauseBackgroundPanel, _refs.pauseCanvas);
    if (GameManager* gm = GameManager::Instance()) gm->UnpauseGame();
    if (SoundManager* sound = SoundManager::Instance()) sound->UnpauseMusic();
}

void PauseManager::OnMenuButtonClicked() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX(static_cast<int>(SoundEffect::BackToMenu));
    // The target comes from the game manager, so the same button leads to the menu scene or, in a
    // test run, to the editor.
    if (GameManager* gm = GameManager::Instance()) gm->EnterScene(gm->BackScene());
}

void PauseManager::OnAutoRetryToggled(bool value) {
    _autoRetryEnabled = value;
    // Saved at once, so the choice holds at the next level load, when Awake reads it again.
    SaveToggleValue(value, keys::kAutoRetry);
}

void PauseManager::OnPracticeToggled(bool value) {
    // Takes effect at the next death (or the next restart).
    if (GameManager* game = GameManager::Instance()) game->SetPracticeSelected(value);
}

void PauseManager::OnProgressBarToggled(bool value) {
    _progressBarEnabled = value;
    // Applied right away, while the game is still paused, as well as being saved for later levels.
    ShowProgressBar(value);
    SaveToggleValue(value, keys::kProgressBar);
}

void PauseManager::OnSfxSliderValueChanged(float value) {
    // The slider's value is passed on unchanged and this class keeps no copy; RefreshPanel reads
    // it back from the sound manager.
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeSfxSourceVolume(value);
}

void PauseManager::OnMusicSliderValueChanged(float value) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeMusicSourceVolume(value);
}

void PauseManager::OverrideAutoRetry(bool enabled) {
    _autoRetryEnabled = enabled;
    // A notifying setter would reach OnAutoRetryToggled and write the override into the player's
    // save.
    if (engine::Toggle* t = _refs.autoRetryToggle.get()) t->SetIsOnWithoutNotify(enabled);
}

}  // namespace game
