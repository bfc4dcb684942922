/*
 * Each control looks its id up in the current Tweens on every call, so a handle whose animation is
 * gone, or one used while no Tweens exists, does nothing or answers false.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tweens.h"

namespace engine {

// Tweens inside a sequence follow the sequence; their own controls do nothing.

void TweenHandle::Kill(bool complete) const {
    Tweens* m = Tweens::Current();
    const auto* s = m ? m->Find(id_) : nullptr;
    if (!s || s->nested) return;
    if (complete)
        m->Complete(id_.index);
    else
        m->Kill(id_.index);
}

void TweenHandle::Rewind() const {
    Tweens* m = Tweens::Current();
    const auto* s = m ? m->Find(id_) : nullptr;
    if (s && !s->nested) m->Rewind(id_.index);
}

void TweenHandle::Play() const {
    Tweens* m = Tweens::Current();
    if (auto* s = m ? m->Find(id_) : nullptr; s && !s->nested) s->paused = false;
}

void TweenHandle::Pause() const {
    Tweens* m = Tweens::Current();
    if (auto* s = m ? m->Find(id_) : nullptr; s && !s->nested) s->paused = true;
}

bool TweenHandle::IsActive() const {
    const Tweens* m = Tweens::Current();
    // Nested tweens are not excluded here, unlike in the controls above.
    return m && m->Find(id_);
}

bool TweenHandle::IsPlaying() const {
    const Tweens* m = Tweens::Current();
    const auto* s = m ? m->Find(id_) : nullptr;
    // Only the pause flag counts, so a tween still waiting for its delay is reported as playing.
    return s && !s->paused;
}

}  // namespace engine
