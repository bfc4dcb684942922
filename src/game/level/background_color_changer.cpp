/*
 * Steps through the level's colours as progress grows and paints the camera and tiles. Start and
 * ResetToDefaults load the first colour; Update then tests the threshold at _percentageIndex,
 * moves on when it is met, and blends from the colour the camera has now. _canLerp governs only
 * the stepping, so blending goes on after the last threshold.
 */
#include "game/level/background_color_changer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/level_progress.h"
#include "game/save/level_data.h"
#include "game/state/game_manager.h"

namespace game {

// Looked up on each call rather than kept, so callers test for null each time.
const LevelData* BackgroundColorChanger::Data() {
    const GameManager* game = GameManager::Instance();
    return game ? &game->GetLevelData() : nullptr;
}

void BackgroundColorChanger::Start() {
    _playState.Register(*this);
    ResetToDefaults();
}

void BackgroundColorChanger::CaptureState(engine::SnapshotWriter& out) const {
    out.Put(_percentageIndex);
    out.Put(_colorIndex);
    out.Put(_canLerp);
    out.Put(_lerpedColor);
    out.Put(_lerpSpeed);
}

void BackgroundColorChanger::RestoreState(engine::SnapshotReader& in) {
    in.Get(_percentageIndex);
    in.Get(_colorIndex);
    in.Get(_canLerp);
    in.Get(_lerpedColor);
    in.Get(_lerpSpeed);
    // Update blends from the camera's colour, not from _lerpedColor, so without this repaint the
    // next frame would start from the colour shown before the restore.
    Paint();
}

void BackgroundColorChanger::ResetToDefaults() {
    const LevelData* data = Data();
    _canLerp = false;
    if (!_mainCamera) {
        engine::Log::Error("the background colour has no camera to paint");
        return;
    }
    if (!data || data->backgroundColors.empty()) {
        engine::Log::Warning("the level has no background colours; the background stays as it is");
        return;
    }
    if (data->backgroundColors.size() < data->progressPercentage.size())
        engine::Log::Warning(
            "the level has {} background colours for {} thresholds; the last "
            "colour stands in for the missing ones",
            data->backgroundColors.size(), data->progressPercentage.size());
    // Threshold 0 is never tested: with fewer than two there is no step to take.
    _canLerp = data->progressPercentage.size() > 1;
    // With thresholds {0, 30, 60}, 30 is tested first and 60 second; passing 60 makes the index 3,
    // the size of the list, and _canLerp goes false before an index past the end could be read.
    _percentageIndex = 1;
    _colorIndex = 0;
    _lerpedColor = data->backgroundColors[0];
    _lerpSpeed = data->lerpSpeed;
    Paint();
}

void BackgroundColorChanger::Paint() {
    _mainCamera->setBackgroundColor(_lerpedColor);
    for (const BackgroundTile& tile : _backgroundTiles) {
        if (!tile.renderer) continue;
        const engine::Color& c = _lerpedColor;
        tile.renderer->setColor(engine::Color(c.r * tile.shade, c.g * tile.shade, c.b * tile.shade,
                                              tile.renderer->color().a));
    }
}

void BackgroundColorChanger::Update() {
    const LevelData* data = Data();
    if (!data || data->backgroundColors.empty() || !_mainCamera) return;
    if (_canLerp && _levelProgress) {
        const int i = _percentageIndex;
        if (_levelProgress->GetCurrentProgressValueFloat() >=
            data->progressPercentage[static_cast<std::size_t>(i)]) {
            _percentageIndex = i + 1;
            _colorIndex += 1;
            if (i + 1 == static_cast<int>(data->progressPercentage.size())) _canLerp = false;
        }
    }
    const engine::Color& c = _mainCamera->backgroundColor();
    // With two colours for three thresholds, _colorIndex can reach 2, and the cap keeps the target
    // at colour 1.
    const std::size_t last = data->backgroundColors.size() - 1;
    const engine::Color& target =
        data->backgroundColors[std::min(static_cast<std::size_t>(_colorIndex), last)];
    // At speed 2 and a frame of 0.02 s, t is 0.04, so 4% of the remaining gap closes in that
    // frame. The cap at 1 keeps a long frame from overshooting the target.
    const float t = std::clamp(_lerpSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    _lerpedColor = engine::Color(c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t,
                                 c.b + (target.b - c.b) * t, c.a + (target.a - c.a) * t);
    Paint();
}

}  // namespace game
