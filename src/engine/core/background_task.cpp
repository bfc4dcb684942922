#include "engine/core/background_task.h"

namespace engine {

void BackgroundTask::Start(std::function<void()> work) {
    Join();
#ifdef __EMSCRIPTEN__
    work();
#else
    thread_ = std::thread(std::move(work));
#endif
}

void BackgroundTask::Join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
