#pragma once
// Work done beside the frame loop, on a thread of its own where the platform has threads. A
// browser page has only the one thread: there the work runs at once, inside Start.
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

private:
    std::thread thread_;
};

}  // namespace engine
