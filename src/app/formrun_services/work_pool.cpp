/*
 * Runs posted tasks on a fixed set of threads that share one locked queue. Stopping refuses new
 * tasks, while the threads empty the queue before they are joined.
 */
#include "work_pool.h"

namespace formrun_services {

WorkPool::WorkPool(int threads, std::size_t maxQueued) : maxQueued_(maxQueued) {
    // A count of zero or less still gives one thread.
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Loop(); });
}

WorkPool::~WorkPool() {
    Stop();
}

bool WorkPool::TryPost(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= maxQueued_) return false;
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
}

void WorkPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    // With the list emptied, the destructor's call after an explicit Stop joins nothing twice.
    threads_.clear();
}

void WorkPool::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping and drained
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked while the task runs, so other threads can post and take tasks.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace formrun_services
