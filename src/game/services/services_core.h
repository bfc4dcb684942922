#pragma once
// The start-up of the services layer: asks the services whether they serve the environment
// named by the game, and once they do, restores the sign-in of an earlier run. Callers that
// start it while it is starting share that one start-up.
#include <optional>
#include <string>

#include "game/services/service_task.h"

namespace game {

class HostedServices;

struct InitializationOptions {
    std::string environmentName;
};

class ServicesCore {
public:
    static constexpr const char* kDefaultEnvironment = "production";

    enum class State { Uninitialized, Initializing, Initialized };

    explicit ServicesCore(HostedServices& services) : _services(services) {}

    // Starts the layer under `options.environmentName` (without options: "production"). The
    // task fails when the services cannot be reached or do not know the environment; starting
    // again after a failure tries again.
    ServiceTaskPtr InitializeAsync(std::optional<InitializationOptions> options = std::nullopt);

    State state() const { return _state; }
    const std::string& environmentName() const { return _environment; }

private:
    HostedServices& _services;
    State _state = State::Uninitialized;
    std::string _environment;
    ServiceTaskPtr _starting;
};

}  // namespace game
