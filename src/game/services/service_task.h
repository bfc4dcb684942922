#pragma once
// The outcome of an asynchronous call to the hosted services, completed on the main thread.
// A sequence waits for one with `co_await ServiceTask::Wait(task)`.
#include <memory>
#include <string>

#include "engine/core/sequence.h"

namespace game {

class ServiceTask {
public:
    enum class Failure {
        None,
        Authentication,  // the services refused who we are
        Request,         // the request did not get through (no answer, an error status)
        Other,
    };

    bool done() const { return _done; }
    bool failed() const { return _failure != Failure::None; }
    Failure failure() const { return _failure; }
    // Why it failed, fit for the log (never holds a token).
    const std::string& message() const { return _message; }

    void Succeed() { _done = true; }
    void Fail(Failure failure, std::string message) {
        _failure = failure;
        _message = std::move(message);
        _done = true;
    }

    // A task that has already ended as given.
    static std::shared_ptr<ServiceTask> Succeeded();
    // Resumes once the task is done (checked every frame).
    static engine::Sequence Wait(std::shared_ptr<ServiceTask> task);

private:
    bool _done = false;
    Failure _failure = Failure::None;
    std::string _message;
};

using ServiceTaskPtr = std::shared_ptr<ServiceTask>;

}  // namespace game
