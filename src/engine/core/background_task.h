#pragma once
// Work done beside the frame loop, on a thread of its own where the platform has threads. A
// browser page has only the one thread: there the work runs at once, inside Start. (The standard
// library's std::async has no such fallback: in a page it never runs the work, and waiting for
// it never ends.)
#include <atomic>
#include <functional>
#include <thread>

namespace engine {

class BackgroundTask {
public:
    BackgroundTask() = default;
    // Waits for the work.
    ~BackgroundTask() { Join(); }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Waits for the work started before, then starts `work`.
    void Start(std::function<void()> work);
    // Waits until the work has ended; harmless when none runs.
    void Join();
    // Whether the work started last has ended (what it wrote may be read then); true before any.
    bool done() const { return done_; }

private:
    std::thread thread_;
    std::atomic<bool> done_ = true;
};

}  // namespace engine
