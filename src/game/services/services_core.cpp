/*
 * Starts the services layer with one request and moves between three states around it. A call
 * while initialized gets a finished task, and a call during the start gets the pending one. The
 * answer either restores the session and succeeds the task, or returns the state to Uninitialized
 * so that the next call sends a new request.
 */
#include "game/services/services_core.h"

#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"
#include "game/services/authentication_service.h"
#include "game/services/hosted_services.h"

namespace game {

ServiceTaskPtr ServicesCore::InitializeAsync(std::optional<InitializationOptions> options) {
    if (_state == State::Initialized) return ServiceTask::Succeeded();
    if (_state == State::Initializing) return _starting;
    _state = State::Initializing;
    _environment = options ? options->environmentName : kDefaultEnvironment;
    _starting = std::make_shared<ServiceTask>();
    const nlohmann::json body = {{"environment", _environment}};
    _services.http().Send(
        _services.Request(engine::HttpMethod::Post, "/api/v1/services/start",
                          body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)),
        [this, task = _starting](const engine::HttpResponse& r) {
            // The callback's own `task` keeps the outcome alive for those waiting on it after the
            // shared pointer is dropped.
            _starting.reset();
            if (r.ok()) {
                _state = State::Initialized;
                // Runs before the task succeeds, so code waiting on the task resumes after the
                // session restore has been called.
                _services.authentication().RestoreSession();
                task->Succeed();
                return;
            }
            _state = State::Uninitialized;
            task->Fail(
                ServiceTask::Failure::Request,
                r.error == engine::HttpError::None
                    ? "the services refused to start (status " + std::to_string(r.status) + ")"
                    : "the services could not be reached: " + r.errorText);
        });
    return _starting;
}

}  // namespace game
