/*
 * Builds a sequence by placing tweens and callbacks at times on its own timeline. Append and
 * AppendCallback insert at the current duration, and both inserts hand an item with its start time
 * and length to Tweens::AddItem. Calls through a handle with no live sequence change nothing.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace engine {

TweenSequence TweenSequence::Append(Tween tween) const {
    if (auto* seq = Tweens::SequenceSlot(id_)) Insert(seq->duration, tween);
    return *this;
}

TweenSequence TweenSequence::Insert(float atTime, Tween tween) const {
    auto* seq = Tweens::SequenceSlot(id_);
    Tweens* m = Tweens::Current();
    auto* child = m ? m->Find(tween.id()) : nullptr;
    // A dead sequence, a dead tween or a sequence that no longer accepts items is passed over
    // without a log line.
    if (!seq || !child || !m->AcceptsItems(*seq)) return *this;
    if (child->isSequence || child->nested || child->started || child->elapsed > 0) {
        Log::Warning(
            "tween sequence: only a fresh tween can be added (not a sequence, not one "
            "already running or placed)");
        return *this;
    }
    if (child->loops < 0) {
        Log::Warning("tween sequence: a tween looping forever plays once inside a sequence");
        // Must precede the span below, where a count of -1 would subtract a run instead of adding
        // one.
        child->loops = 1;
    }
    // From here the tween's own Kill, Rewind, Play and Pause do nothing, and a second Insert of it
    // is refused.
    child->nested = true;
    // The child's delay counts once and its duration once per loop: delay 0.5, duration 0.25 and 2
    // loops take 1.0 second.
    const float span = child->delay + child->duration * static_cast<float>(child->loops);
    m->AddItem(*seq, {std::max(0.0f, atTime), tween.id().index, tween.id().serial, {}, false},
               span);
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    // A gap needs no item; it only moves the end. With duration 1.0, an interval of 0.5 makes the
    // next Append start at 1.5.
    if (auto* seq = Tweens::SequenceSlot(id_); seq && Tweens::Current()->AcceptsItems(*seq))
        seq->duration += std::max(0.0f, seconds);
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
    if (auto* seq = Tweens::SequenceSlot(id_)) InsertCallback(seq->duration, std::move(callback));
    return *this;
}

TweenSequence TweenSequence::InsertCallback(float atTime, std::function<void()> callback) const {
    // Index and serial 0 mark an item without a tween, and its length is 0.
    if (auto* seq = Tweens::SequenceSlot(id_); seq && Tweens::Current()->AcceptsItems(*seq))
        Tweens::Current()->AddItem(*seq, {std::max(0.0f, atTime), 0, 0, std::move(callback), false},
                                   0);
    return *this;
}

TweenSequence TweenSequence::SetDelay(float seconds) const {
    if (auto* seq = Tweens::SequenceSlot(id_)) seq->delay = std::max(0.0f, seconds);
    return *this;
}

TweenSequence TweenSequence::SetLoops(int loops) const {
    if (auto* seq = Tweens::SequenceSlot(id_)) seq->loops = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}

TweenSequence TweenSequence::SetRealTime(bool realTime) const {
    if (auto* seq = Tweens::SequenceSlot(id_)) seq->realTime = realTime;
    return *this;
}

TweenSequence TweenSequence::OnComplete(std::function<void()> callback) const {
    if (auto* seq = Tweens::SequenceSlot(id_)) seq->onComplete = std::move(callback);
    return *this;
}

float TweenSequence::duration() const {
    const auto* seq = Tweens::SequenceSlot(id_);
    // The sequence's own delay and loop count are not included; a dead handle gives 0.
    return seq ? seq->duration : 0.0f;
}

}  // namespace engine
