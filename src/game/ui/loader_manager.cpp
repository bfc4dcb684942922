/*
 * Shows and hides a busy overlay that outlives scene changes and spins an image while it is up.
 * Whether it is showing is read from the canvas, so no separate flag can disagree with it. The
 * single _rotation handle owns the spin, and both starting and hiding go through
 * StopRotatingLoadingImage.
 */
#include "game/ui/loader_manager.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

LoaderManager::LoaderManager(engine::GameObject* loaderCanvasObject,
                             engine::RectTransform* loadingImageRect)
    : _loaderCanvasObject(loaderCanvasObject), _loadingImageRect(loadingImageRect) {}

void LoaderManager::Awake() {
    // A duplicate leaves here, before it can be made persistent or touch the canvas.
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
    if (engine::GameObject* canvas = _loaderCanvasObject.get()) canvas->SetActive(false);
}

bool LoaderManager::isShowing() const {
    const engine::GameObject* canvas = _loaderCanvasObject.get();
    return canvas && canvas->activeSelf();
}

void LoaderManager::ActivateLoader() {
    if (engine::GameObject* canvas = _loaderCanvasObject.get()) canvas->SetActive(true);
    StartRotatingLoadingImage();
}

void LoaderManager::StartRotatingLoadingImage() {
    engine::RectTransform* image = _loadingImageRect.get();
    if (!image) return;
    // A second start while spinning would make two turns fight over the angle.
    StopRotatingLoadingImage();
    // Beyond360 makes the tween travel the whole turn although -360 ends at the angle it started
    // from; with linear easing that makes the loop seamless, at 240 degrees a second.
    _rotation = engine::Tweens::Get()
                    .LocalRotate(image->transform(), {0, 0, -360}, kTurnSeconds,
                                 engine::RotateMode::Beyond360)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1)
                    .SetRealTime();
}

void LoaderManager::DeactivateLoader() {
    StopRotatingLoadingImage();
    if (engine::GameObject* canvas = _loaderCanvasObject.get()) canvas->SetActive(false);
}

void LoaderManager::StopRotatingLoadingImage() {
    // Rewind restores the start angle and must precede Kill. The first start also comes through
    // here with an empty handle.
    _rotation.Rewind();
    _rotation.Kill();
    _rotation = {};
}

}  // namespace game
