#pragma once
// The controls shared by a tween and a sequence handle. A handle is a small value (slot and
// serial number); once its animation has ended every call on it is a harmless no-op.
#include <cstdint>

namespace engine {

struct TweenId {
    std::uint32_t index = 0;
    std::uint64_t serial = 0;  // 0 = none; serials are never reused within a process
    explicit operator bool() const { return serial != 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

class TweenHandle {
public:
    // Stops the animation; with `complete`, first jumps to its end (the end of the current loop
    // when it loops forever) and runs its completion callback.
    void Kill(bool complete = false) const;
    // Puts the animated values back to where they started and pauses; Play resumes from there.
    void Rewind() const;
    void Play() const;
    void Pause() const;
    // Still animating (possibly paused or waiting for its delay).
    bool IsActive() const;
    bool IsPlaying() const;
    TweenId id() const { return id_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}
    TweenId id_;
};

}  // namespace engine
