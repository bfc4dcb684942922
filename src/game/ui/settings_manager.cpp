/*
 * Links the settings widgets to where their values live. Awake binds listeners and loads the
 * toggles, Start loads the sliders, and later changes flow from the listeners to the save system,
 * the shared TestData or the sound manager. Initial values are set without notifying, so loading
 * does not loop back into the handlers.
 */
#include "game/ui/settings_manager.h"

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/state/sound_manager.h"
#include "game/ui/how_to_play_manager.h"

namespace game {

SettingsManager::SettingsManager(TestData* testData, HowToPlayManager* howToPlayManager,
                                 engine::Button* howToPlayButton, engine::Toggle* autoRetryToggle,
                                 engine::Toggle* gameOverToggle, engine::Slider* sfxSlider,
                                 engine::Slider* musicSlider)
    : _testData(testData),
      _howToPlayManager(howToPlayManager),
      _howToPlayButton(howToPlayButton),
      _autoRetryToggle(autoRetryToggle),
      _gameOverToggle(gameOverToggle),
      _sfxSlider(sfxSlider),
      _musicSlider(musicSlider) {}

void SettingsManager::Awake() {
    if (_howToPlayButton)
        _howToPlayButton->onClick.Add([this] { OnHowToPlayButtonClicked(); }, this);
    if (_autoRetryToggle)
        _autoRetryToggle->onValueChanged.Add(this, &SettingsManager::OnAutoRetryToggled);
    if (_gameOverToggle)
        _gameOverToggle->onValueChanged.Add(this, &SettingsManager::OnGameOverToggled);
    if (_sfxSlider) _sfxSlider->onValueChanged.Add(this, &SettingsManager::OnSfxSliderValueChanged);
    if (_musicSlider)
        _musicSlider->onValueChanged.Add(this, &SettingsManager::OnMusicSliderValueChanged);

    // Showing the stored state is not a change by the player: nothing is saved for it.
    if (_gameOverToggle && _testData)
        _gameOverToggle->SetIsOnWithoutNotify(_testData->gameOverEnabled);
    // Only a stored 1 shows as on. With nothing saved LoadToggleValue gives 1, so automatic retry
    // starts on; any other number shows as off.
    if (_autoRetryToggle)
        _autoRetryToggle->SetIsOnWithoutNotify(LoadToggleValue(keys::kAutoRetry) == 1);
    if (_gameOverToggle && _testData) _testData->gameOverEnabled = _gameOverToggle->isOn();
}

// Without a sound manager both sliders keep the values they already have. Setting them silently
// keeps the volumes just read from being written back.
void SettingsManager::Start() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (_sfxSlider) _sfxSlider->SetValueWithoutNotify(sound->GetSfxVolume());
    if (_musicSlider) _musicSlider->SetValueWithoutNotify(sound->GetMusicVolume());
}

// Each listener was added with this object as its owner, so RemoveAll(this) drops only those and
// leaves listeners of other owners in place.
void SettingsManager::OnDestroy() {
    if (_howToPlayButton) _howToPlayButton->onClick.RemoveAll(this);
    if (_autoRetryToggle) _autoRetryToggle->onValueChanged.RemoveAll(this);
    if (_gameOverToggle) _gameOverToggle->onValueChanged.RemoveAll(this);
    if (_sfxSlider) _sfxSlider->onValueChanged.RemoveAll(this);
    if (_musicSlider) _musicSlider->onValueChanged.RemoveAll(this);
}

void SettingsManager::OnAutoRetryToggled(bool toggle) {
    SaveToggleValue(toggle, keys::kAutoRetry);
}

// Writes to the shared TestData only, so the choice is seen by its other readers but does not go
// into the save.
void SettingsManager::OnGameOverToggled(bool value) {
    if (_testData) _testData->gameOverEnabled = value;
}

// The sound manager is looked up on each change rather than kept, so a slider moved while there is
// none does nothing.
void SettingsManager::OnSfxSliderValueChanged(float value) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeSfxSourceVolume(value);
}

void SettingsManager::OnMusicSliderValueChanged(float value) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeMusicSourceVolume(value);
}

void SettingsManager::OnHowToPlayButtonClicked() {
    if (HowToPlayManager* howToPlay = _howToPlayManager.get()) howToPlay->OpenCanvas();
}

int SettingsManager::LoadToggleValue(const FixedKey& key) const {
    return SaveSystem::LoadValueOr(key, 1);
}

// Stores 1 or 0 as an integer, the form LoadToggleValue reads back and Awake compares with 1.
void SettingsManager::SaveToggleValue(bool value, const FixedKey& key) const {
    SaveSystem::SaveValue(value ? 1 : 0, key);
}

}  // namespace game
