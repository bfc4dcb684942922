#pragma once
// The in-level pause menu: its button pauses the game and opens a panel with the level's name and
// best progress, resume and back-to-menu buttons, the automatic-retry and progress-bar toggles
// (saved, read again at every level load) and the two volume sliders.
#include <utility>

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
    // The scene's widgets and the level's progress (objects of the level scene, not owned; each
    // one may go before this behaviour does).
    struct SceneRefs {
        engine::Ref<LevelProgress> levelProgress;
        engine::Ref<engine::Button> pauseButton;
        engine::Ref<engine::Button> resumeButton;
        engine::Ref<engine::Button> menuButton;
        engine::Ref<engine::RectTransform> pauseBackgroundPanel;  // animated on open and close
        engine::Ref<engine::GameObject> pauseCanvas;
        engine::Ref<engine::Toggle> autoRetryToggle;
        engine::Ref<engine::Toggle> progressBarToggle;
        // Practice from the next death on (or a normal attempt then); saved nowhere.
        engine::Ref<engine::Toggle> practiceToggle;
        engine::Ref<engine::Text> progressText;  // best progress, "{0}%"
        engine::Ref<engine::Text> levelNameText;
        engine::Ref<engine::Image> fillImage;  // best-progress bar
        engine::Ref<engine::Slider> sfxSlider;
        engine::Ref<engine::Slider> musicSlider;
    };

    explicit PauseManager(SceneRefs refs) : _refs(std::move(refs)) {}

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
    // Pauses as the pause button does, only while it could be pressed (not in the intro, not at
    // the end of an attempt, not while paused): Escape on a running level. An editor's test run
    // goes back to the editor instead.
    void PauseIfPausable();
    // Whether the game is paused and the panel up.
    bool IsPaused() const;
    void OnResumeButtonClicked();
    void OnMenuButtonClicked();
    void OnAutoRetryToggled(bool value);
    void OnProgressBarToggled(bool value);
    void OnPracticeToggled(bool value);
    void OnSfxSliderValueChanged(float value);
    void OnMusicSliderValueChanged(float value);

    // Reads both saved toggles, shows them (nothing is saved for that), shows or hides the
    // progress bar, then attaches the listeners.
    void Awake() override;
    // Fills the panel once before the first frame.
    void Start() override;
    void OnDestroy() override;

private:
    // Best progress, level name and both volumes on the panel.
    void RefreshPanel();
    void ShowProgressBar(bool shown);

    SceneRefs _refs;
    bool _autoRetryEnabled = true;
    bool _progressBarEnabled = true;
};

}  // namespace game
