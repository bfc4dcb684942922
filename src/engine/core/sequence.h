#pragma once
// Timed sequences: C++20 coroutines returning Sequence, started with Behaviour::StartSequence.
//
//   engine::Sequence Blink() {
//       for (int i = 0; i < 3; ++i) {
//           renderer->setEnabled(false);
//           co_await engine::WaitForSeconds(0.1);
//           renderer->setEnabled(true);
//           co_await engine::NextFrame{};
//       }
//   }
//
// The first step runs inside StartSequence. Waits: game seconds (stand still while the time
// scale is 0), real seconds, one frame, the end of the frame, another sequence (a handle, or a
// Sequence value that is started then and there with the same owner).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Behaviour;

// Identifies a running sequence; 0 means none. Stale handles are harmless.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
};
struct NextFrame {};
struct EndOfFrame {};

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Sequence };

class Sequence;

struct SequencePromise {
    WaitKind wait = WaitKind::None;
    double until = 0;          // for GameTime / RealTime
    std::uint64_t frame = 0;   // frame in which the wait began (NextFrame / EndOfFrame)
    std::uint64_t waitOn = 0;  // sequence id (Sequence)
    Behaviour* owner = nullptr;
    std::exception_ptr error;

    Sequence get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(SequenceHandle other);
    Awaiter await_transform(Sequence&& nested);
};

// The coroutine object; move-only. Hand it to Behaviour::StartSequence.
class Sequence {
public:
    using promise_type = SequencePromise;
    using Handle = std::coroutine_handle<SequencePromise>;

    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

}  // namespace engine
