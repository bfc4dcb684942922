/*
 * Provides a task that is finished from birth and a per-frame wait that ends on failure too.
 */
#include "game/services/service_task.h"

namespace game {

std::shared_ptr<ServiceTask> ServiceTask::Succeeded() {
    auto task = std::make_shared<ServiceTask>();
    task->Succeed();
    return task;
}

// Taking the pointer by value keeps the task alive while the sequence is suspended.
engine::Sequence ServiceTask::Wait(std::shared_ptr<ServiceTask> task) {
    while (!task->done()) co_await engine::NextFrame{};
}

}  // namespace game
