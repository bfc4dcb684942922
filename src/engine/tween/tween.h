#pragma once
// Handle of one tween, made by Tweens (To, Move, Scale, ...). The setters configure it and
// return the handle, so they chain:
//
//   tweens.Scale(panel, Vec3(1), 0.125f).SetEase(Ease::OutBack).SetRealTime();
//
// Configure a tween in the frame it is made (its first step comes in the frame's animation
// phase) and before adding it to a sequence.
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Tween : public TweenHandle {
public:
    Tween() = default;

    // Default: Ease::OutQuad.
    Tween SetEase(Ease ease) const;
    // Seconds before the first loop starts.
    Tween SetDelay(float seconds) const;
    // Number of runs, each restarting from the start value; -1 = forever. Default 1.
    Tween SetLoops(int loops) const;
    // Real time goes on while the time scale is 0; game time (the default) stands still.
    Tween SetRealTime(bool realTime = true) const;
    // The end value is an offset from the start value (for rotations: an added turn).
    Tween SetRelative(bool relative = true) const;
    // Runs once when the last loop ends (or on Kill(true)); not on a plain Kill or KillAll.
    Tween OnComplete(std::function<void()> callback) const;

private:
    friend class Tweens;
    friend class TweenSequence;
    explicit Tween(TweenId id) : TweenHandle(id) {}
};

}  // namespace engine
