/*
 * Opens and closes the loading canvas and tweens its bar toward a running total.
 */
#include "game/ui/async_loader.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace game {

AsyncLoader::AsyncLoader(engine::GameObject* asyncCanvas, engine::Image* progressFill)
    : _asyncCanvas(asyncCanvas), _progressFill(progressFill) {}

void AsyncLoader::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
}

void AsyncLoader::Start() {
    // A copy that Awake turned away must not open its canvas or reset the bar.
    if (Instance() == this) EnableDisableGameLoaderCanvas(false);
}

void AsyncLoader::EnableDisableGameLoaderCanvas(bool isProgressDone) {
    _isAsyncLoaderOpen = !isProgressDone;
    if (engine::GameObject* canvas = _asyncCanvas.get()) canvas->SetActive(_isAsyncLoaderOpen);
    if (isProgressDone) return;
    // A new loading pass fills the bar from empty: the previous pass's total and its running
    // move are dropped with the old bar.
    _fillSequence.Kill();
    _fillPosition = 0;
    if (engine::Image* fill = _progressFill.get()) fill->setFillAmount(0);
}

void AsyncLoader::AddFilltoLoader(float add) {
    // The total is the target, not what is shown: adding 0.3 and then 0.2 aims at 0.5 even if the
    // first move is cut short.
    _fillPosition += add;
    _fillSequence.Kill();
    engine::Image* fill = _progressFill.get();
    if (!fill) return;
    engine::Tweens& tweens = engine::Tweens::Get();
    // Real time keeps the bar moving even while game time is paused.
    _fillSequence = tweens.Sequence().SetRealTime();
    _fillSequence.Append(tweens.To(*fill, &engine::Image::fillAmount, &engine::Image::setFillAmount,
                                   _fillPosition, kFillSeconds));
}

}  // namespace game
