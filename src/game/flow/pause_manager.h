#pragma once
// The in-level pause menu: its button pauses the game and opens a panel with the level's name and
// best progress, resume and back-to-menu buttons, the automatic-retry and progress-bar toggles
// (saved, read again at every level load) and the two volume sliders.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/save/save_key.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class LevelProgress;

class PauseManager : public engine::Behaviour {
public:
    // The scene's widgets (behaviours and objects of the level scene, not owned).
    struct SceneRefs {
        LevelProgress* levelProgress = nullptr;
        engine::Button* pauseButton = nullptr;
        engine::Button* resumeButton = nullptr;
        engine::Button* menuButton = nullptr;
        engine::RectTransform* pauseBackgroundPanel = nullptr;  // animated on open and close
        engine::GameObject* pauseCanvas = nullptr;
        engine::Toggle* autoRetryToggle = nullptr;
        engine::Toggle* progressBarToggle = nullptr;
        engine::Text* progressText = nullptr;  // best progress, "{0}%"
        engine::Text* levelNameText = nullptr;
        engine::Image* fillImage = nullptr;  // best-progress bar
        engine::Slider* sfxSlider = nullptr;
        engine::Slider* musicSlider = nullptr;
    };

    explicit PauseManager(SceneRefs refs);

    // Retry at once after a crash instead of showing the game-over menu.
    bool AutoRetryEnabled() const { return _autoRetryEnabled; }
    // Sets automatic retry for this scene only, without saving it (a run's command line).
    void OverrideAutoRetry(bool enabled);
    // The in-level progress bar is shown.
    bool ProgressBarEnabled() const { return _progressBarEnabled; }

    // The saved toggle (1 on, 0 off), 1 when none is saved.
    int LoadToggleValue(const FixedKey& key) const;
    // Saves the toggle as 1 or 0.
    void SaveToggleValue(bool value, const FixedKey& key) const;

    void OnPauseButtonClicked();
    void OnResumeButtonClicked();
    void OnMenuButtonClicked();
    void OnAutoRetryToggled(bool value);
    void OnProgressBarToggled(bool value);
    void OnSfxSliderValueChanged(float value);
    void OnMusicSliderValueChanged(float value);

    // Reads both saved toggles, shows them (nothing is saved for that), shows or hides the
    // progress bar, then attaches the listeners.
    void Awake() override;
    // Fills the panel once before the first frame.
    void Start() override;
    // Escape pauses, as the pause button does, and resumes a paused game.
    void Update() override;
    void OnDestroy() override;

private:
    // Best progress, level name and both volumes on the panel.
    void RefreshPanel();
    void ShowProgressBar(bool shown);

    engine::Ref<LevelProgress> _levelProgress;
    engine::Ref<engine::Button> _pauseButton;
    engine::Ref<engine::Button> _resumeButton;
    engine::Ref<engine::Button> _menuButton;
    engine::Ref<engine::RectTransform> _pauseBackgroundPanel;
    engine::Ref<engine::GameObject> _pauseCanvas;
    engine::Ref<engine::Toggle> _autoRetryToggle;
    engine::Ref<engine::Toggle> _progressBarToggle;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Text> _levelNameText;
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::Slider> _sfxSlider;
    engine::Ref<engine::Slider> _musicSlider;
    bool _autoRetryEnabled = true;
    bool _progressBarEnabled = true;
};

}  // namespace game
