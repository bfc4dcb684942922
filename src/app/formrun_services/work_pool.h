#pragma once
// The threads that answer requests, so a request that reads the database or waits for its
// commit never holds up the connections' threads. The queue is bounded: when it is full a task
// is refused at once, and the request is told the server is busy.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace formrun_services {

class WorkPool {
public:
    WorkPool(int threads, std::size_t maxQueued);
    // Runs every task already queued, then stops.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // False (and `task` dropped) when the queue is full or the pool is stopping.
    bool TryPost(std::function<void()> task);
    void Stop();

private:
    void Loop();

    std::size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace formrun_services
