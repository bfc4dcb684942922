#pragma once
// The busy overlay: a canvas that takes every touch while something the player asked for is
// under way (a connectivity check), with an image turning one full turn each 1.5 s of real time.
// Lives for the whole run.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

namespace game {

class LoaderManager : public engine::Behaviour, public engine::Singleton<LoaderManager> {
public:
    static constexpr float kTurnSeconds = 1.5f;

    // The overlay canvas (a child of this object's tree) and the spinning image; not owned.
    LoaderManager(engine::GameObject* loaderCanvasObject, engine::RectTransform* loadingImageRect);

    // Shows the overlay and starts the spinner.
    void ActivateLoader();
    // Turns the image forever, one turn per 1.5 s, linear.
    void StartRotatingLoadingImage();
    // Puts the spinner back to its start angle and hides the overlay.
    void DeactivateLoader();
    // Puts the spinner back to its start angle and stops it; the overlay stays.
    void StopRotatingLoadingImage();

    bool isShowing() const;

    // Registers itself (or removes a later copy's object), survives scene loads, hides the canvas.
    void Awake() override;

private:
    engine::Ref<engine::GameObject> _loaderCanvasObject;
    engine::Ref<engine::RectTransform> _loadingImageRect;
    engine::Tween _rotation;
};

}  // namespace game
