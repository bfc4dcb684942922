/*
 * Each setter passes the handle's id and a small change to Tweens::Configure, then returns a copy
 * of the handle for chaining. The handle holds no settings itself, which is why the setters can be
 * const.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/tweens.h"

namespace engine {

Tween Tween::SetEase(Ease ease) const {
    Tweens::Configure(id_, [&](auto& s) { s.ease = ease; });
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    Tweens::Configure(id_, [&](auto& s) { s.delay = std::max(0.0f, seconds); });
    return *this;
}

Tween Tween::SetLoops(int loops) const {
    // Any negative count becomes -1, forever, and 0 becomes one run: -5 gives -1, 0 gives 1, 3
    // stays 3.
    Tweens::Configure(id_, [&](auto& s) { s.loops = loops < 0 ? -1 : std::max(1, loops); });
    return *this;
}

Tween Tween::SetRealTime(bool realTime) const {
    Tweens::Configure(id_, [&](auto& s) { s.realTime = realTime; });
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    Tweens::Configure(id_, [&](auto& s) { s.relative = relative; });
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    Tweens::Configure(id_, [&](auto& s) { s.onComplete = std::move(callback); });
    return *this;
}

}  // namespace engine
