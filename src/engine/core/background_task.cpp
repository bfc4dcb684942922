/*
 * Runs one piece of work at a time on a joinable thread, setting done_ only after the work has
 * returned.
 */
#include "engine/core/background_task.h"

namespace engine {

void BackgroundTask::Start(std::function<void()> work) {
    Join();
    done_ = false;
#ifdef __EMSCRIPTEN__
    work();
    done_ = true;
#else
    thread_ = std::thread([this, work = std::move(work)] {
        work();
        done_ = true;
    });
#endif
}

void BackgroundTask::Join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
