#pragma once
// Our own hosted services as the game's online behaviours see them: the start-up of the services
// layer, anonymous sign-in, the remote configuration and the analytics service, all talking to
// formrun-services (DeploymentSettings::servicesEndpoint) through the engine's HTTP client.
// An engine module: it lives as long as the engine, so the events it raises outlive every
// behaviour listening to them. Reach it with HostedServices::Get().
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/module.h"
#include "engine/net/http_request.h"

namespace engine {
class HttpClient;
}

namespace game {

class AnalyticsService;
class AuthenticationService;
class RemoteConfigService;
class ServicesCore;

class HostedServices : public engine::Module {
public:
    // Time-outs and answer caps of the services' requests.
    static constexpr double kRequestTimeout = 8;
    static constexpr double kConnectTimeout = 4;
    static constexpr std::size_t kMaxAnswer = 256 << 10;

    // Reads what the services kept from earlier runs (the configuration cache, the events not
    // yet sent) from the data folder.
    HostedServices();
    ~HostedServices() override;

    // The module of the current engine, created on first use.
    static HostedServices& Get();

    ServicesCore& core() { return *_core; }
    AuthenticationService& authentication() { return *_authentication; }
    RemoteConfigService& remoteConfig() { return *_remoteConfig; }
    AnalyticsService& analytics() { return *_analytics; }
    engine::HttpClient& http() { return _http; }

    // A request to `path` of the services, with the time-outs above and the sign-in token when
    // there is one.
    engine::HttpRequest Request(engine::HttpMethod method, std::string_view path,
                                std::string jsonBody = {}) const;

    // Sends analytics batches that are due.
    void PollInput() override;

private:
    engine::HttpClient& _http;
    std::unique_ptr<ServicesCore> _core;
    std::unique_ptr<AuthenticationService> _authentication;
    std::unique_ptr<RemoteConfigService> _remoteConfig;
    std::unique_ptr<AnalyticsService> _analytics;
};

}  // namespace game
