#pragma once
// The loading screen that covers start-up: a full-screen canvas with a progress bar. The game
// starts behind it (it opens itself before its first frame) and it stays until the start-up work
// closes it. Lives for the whole run.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/tween/tween_sequence.h"

namespace engine {
class Image;
}

namespace game {

class AsyncLoader : public engine::Behaviour, public engine::Singleton<AsyncLoader> {
public:
    static constexpr float kFillSeconds = 0.3f;

    // The loading screen's canvas (a child of this object's tree) and the bar's fill image; not
    // owned.
    AsyncLoader(engine::GameObject* asyncCanvas, engine::Image* progressFill);

    // false: opens the loading screen with an empty bar; true: closes it (the work is done).
    void EnableDisableGameLoaderCanvas(bool isProgressDone);
    // Moves the bar on by `add` (1 = the whole bar) over 0.3 s of real time, from wherever the
    // previous move had got to. A total above 1 shows a full bar.
    void AddFilltoLoader(float add);

    bool isAsyncLoaderOpen() const { return _isAsyncLoaderOpen; }

    // Registers itself (or removes a later copy's object) and survives scene loads.
    void Awake() override;
    // Opens the loading screen: the game starts behind it.
    void Start() override;

private:
    engine::Ref<engine::GameObject> _asyncCanvas;
    engine::Ref<engine::Image> _progressFill;
    bool _isAsyncLoaderOpen = false;
    float _fillPosition = 0;
    engine::TweenSequence _fillSequence;
};

}  // namespace game
