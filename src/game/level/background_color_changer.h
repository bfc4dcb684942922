#pragma once
// The camera's background colour follows the level's progress in steps: each progress threshold
// passed moves the target to the next colour of the level, and the background blends towards
// it. Every start and restart snaps back to the first colour. Background tiles drawn over the
// camera's clear colour follow the same colour, each darkened by its own shade.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/play_state.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

class LevelProgress;
struct LevelData;

class BackgroundColorChanger : public engine::Behaviour, public engine::SnapshotPart {
public:
    // A renderer of the scrolling background, drawn in the background colour times `shade`
    // (alpha kept).
    struct BackgroundTile {
        engine::SpriteRenderer* renderer = nullptr;
        float shade = 1;
    };

    // All set in the level scene and living as long as it.
    BackgroundColorChanger(LevelProgress* levelProgress, engine::Camera* mainCamera,
                           std::vector<BackgroundTile> backgroundTiles = {})
        : _levelProgress(levelProgress),
          _mainCamera(mainCamera),
          _backgroundTiles(std::move(backgroundTiles)) {}

    // Back to the first colour, at once (the level starts or restarts).
    void ResetToDefaults();

    const engine::Color& LerpedColor() const { return _lerpedColor; }
    int ColorIndex() const { return _colorIndex; }

    void Start() override;

    // The colour step reached and the blend towards it.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;
    // Passes at most one threshold, then blends towards the target colour.
    void Update() override;

private:
    // The selected level's colours and thresholds, from the game manager; nullptr without one.
    static const LevelData* Data();
    // Writes `_lerpedColor` to the camera and the tiles.
    void Paint();

    LevelProgress* _levelProgress;
    engine::Camera* _mainCamera;
    std::vector<BackgroundTile> _backgroundTiles;
    int _percentageIndex = 1;
    int _colorIndex = 0;
    bool _canLerp = false;
    engine::Color _lerpedColor;
    float _lerpSpeed = 0;
    PlayStateRegistration _playState;
};

}  // namespace game
