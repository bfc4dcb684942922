#pragma once
// The settings area of the menu: volume sliders for effects and music, the automatic-retry
// toggle (saved, and read again by the pause menu of every level), the game-over toggle
// (memory only) and the how-to-play button.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/save/save_key.h"
#include "game/save/test_data.h"

namespace engine {
class Button;
class Slider;
class Toggle;
}  // namespace engine

namespace game {

class HowToPlayManager;

class SettingsManager : public engine::Behaviour {
public:
    // The widgets and the how-to-play dialog are behaviours of the menu scene (not owned);
    // `testData` is the run's shared copy and must outlive this manager. Any of them may be null.
    SettingsManager(TestData* testData, HowToPlayManager* howToPlayManager,
                    engine::Button* howToPlayButton, engine::Toggle* autoRetryToggle,
                    engine::Toggle* gameOverToggle, engine::Slider* sfxSlider,
                    engine::Slider* musicSlider);

    // Saves automatic retry on (1) or off (0).
    void OnAutoRetryToggled(bool toggle);
    void OnGameOverToggled(bool value);
    void OnSfxSliderValueChanged(float value);
    void OnMusicSliderValueChanged(float value);
    // Opens the how-to-play dialog at its first page.
    void OnHowToPlayButtonClicked();
    // The saved toggle under `key` (settings key), 1 when none is saved.
    int LoadToggleValue(const FixedKey& key) const;
    void SaveToggleValue(bool value, const FixedKey& key) const;

    // Binds the widgets and shows the saved and in-memory settings on the toggles.
    void Awake() override;
    // Shows each player's volume on its slider.
    void Start() override;
    void OnDestroy() override;

private:
    TestData* _testData;
    engine::Ref<HowToPlayManager> _howToPlayManager;
    engine::Ref<engine::Button> _howToPlayButton;
    engine::Ref<engine::Toggle> _autoRetryToggle;
    engine::Ref<engine::Toggle> _gameOverToggle;
    engine::Ref<engine::Slider> _sfxSlider;
    engine::Ref<engine::Slider> _musicSlider;
};

}  // namespace game
