#pragma once
// Handle of a timeline of tweens and callbacks, made by Tweens::Sequence(). Tweens added to it
// are driven by the sequence (its clock, loops and pause) and cannot be controlled on their own.
//
//   auto seq = tweens.Sequence().SetRealTime();
//   seq.Insert(0.025f, tweens.MoveY(t, 1, 1.15f).SetEase(Ease::Linear))
//      .InsertCallback(0, [] { Shake(); })
//      .AppendInterval(0.5f);
//
// At equal times items run in the order they were added; a later item writing the same
// property wins. Build the whole sequence in the frame it is made: it starts playing in that
// frame's animation phase, and items added after that are refused.
#include <functional>

#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    // Places the tween at the current end of the sequence.
    TweenSequence Append(Tween tween) const;
    // Places the tween at `atTime` seconds from the sequence's start.
    TweenSequence Insert(float atTime, Tween tween) const;
    // Extends the sequence by an empty stretch.
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> callback) const;
    TweenSequence InsertCallback(float atTime, std::function<void()> callback) const;

    TweenSequence SetDelay(float seconds) const;
    // Number of runs, each restarting the timeline from its start values; -1 = forever.
    TweenSequence SetLoops(int loops) const;
    TweenSequence SetRealTime(bool realTime = true) const;
    TweenSequence OnComplete(std::function<void()> callback) const;

    // Length of one run in seconds.
    float duration() const;

private:
    friend class Tweens;
    explicit TweenSequence(TweenId id) : TweenHandle(id) {}
};

}  // namespace engine
