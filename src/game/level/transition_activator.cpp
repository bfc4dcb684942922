/*
 * Runs the wipe as two flags that Update works off. OnLevelStateChanged raises the first, Update
 * lowers the cut-off to its minimum, then swaps to the second flag and raises it back. Awake has
 * to run first, as it subscribes and fetches the material.
 */
#include "game/level/transition_activator.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "game/state/level_manager.h"

namespace game {

namespace {

// Lands exactly on the target instead of overshooting, so the end tests in Update are met: from
// 0.08 towards 0.05 with a step of 0.07 gives 0.05.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void TransitionActivator::Awake() {
    _levelStateChanged = {LevelManager::OnLevelStateChanged, this,
                          &TransitionActivator::OnLevelStateChanged};
    if (_transitionImage) _transitionMaterial = _transitionImage->material();
    _playState.Register(*this);
}

void TransitionActivator::CaptureState(engine::SnapshotWriter& out) const {
    out.Put(_shouldStartTransition);
    out.Put(_revertTransition);
    out.Put(_previousLevelState);
    // Written even without a material, because RestoreState reads a float in this place
    // regardless.
    out.Put(_transitionMaterial ? _transitionMaterial->GetFloat("_Cutoff") : 0.0f);
}

void TransitionActivator::RestoreState(engine::SnapshotReader& in) {
    in.Get(_shouldStartTransition);
    in.Get(_revertTransition);
    in.Get(_previousLevelState);
    const auto cutoff = in.Get<float>();
    if (_transitionMaterial && !in.failed()) _transitionMaterial->SetFloat("_Cutoff", cutoff);
}

void TransitionActivator::OnLevelStateChanged(LevelState levelState) {
    // Returning here leaves _previousLevelState as it was, which is enough: only whether it is
    // Mirrored matters.
    if (_previousLevelState != LevelState::Mirrored && levelState != LevelState::Mirrored) return;
    _previousLevelState = levelState;
    // A change during a running wipe starts it again from where the cut-off is (both phases at
    // once would hold it still, half closed).
    _shouldStartTransition = true;
    _revertTransition = false;
}

void TransitionActivator::Update() {
    if (!_transitionMaterial) return;
    const float step = _transitionSpeed * engine::Time::unscaledDeltaTime();
    if (_shouldStartTransition) {
        const float c = MoveTowards(_transitionMaterial->GetFloat("_Cutoff"), _minMatValue, step);
        _transitionMaterial->SetFloat("_Cutoff", c);
        if (c <= _minMatValue) {
            _shouldStartTransition = false;
            _revertTransition = true;
        }
    }
    // Not an else: the frame that reaches the minimum already takes its first step up, so a very
    // long frame can finish both phases in one call.
    if (_revertTransition) {
        const float c = MoveTowards(_transitionMaterial->GetFloat("_Cutoff"), _maxMatValue, step);
        _transitionMaterial->SetFloat("_Cutoff", c);
        if (c >= _maxMatValue) _revertTransition = false;
    }
}

}  // namespace game
