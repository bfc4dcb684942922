/*
 * Builds the four services around one HTTP client and gives them a common way to form requests.
 * Request asks the authentication service for the token at each call, so a request formed after a
 * sign-in carries it and one formed after a sign-out does not. PollInput passes the current time
 * on to the analytics service.
 */
#include "game/services/hosted_services.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "game/save/deployment_settings.h"
#include "game/services/analytics_service.h"
#include "game/services/authentication_service.h"
#include "game/services/remote_config_service.h"
#include "game/services/services_core.h"

namespace game {

// Each service receives *this while the members declared after its own are not built yet, so its
// constructor must not reach for them.
HostedServices::HostedServices()
    : _http(engine::Engine::Get().Use<engine::HttpClient>()),
      _core(std::make_unique<ServicesCore>(*this)),
      _authentication(std::make_unique<AuthenticationService>(*this)),
      _remoteConfig(std::make_unique<RemoteConfigService>(*this)),
      _analytics(std::make_unique<AnalyticsService>(*this)) {}

// Defined here because unique_ptr needs the complete service types, which the header only
// declares.
HostedServices::~HostedServices() = default;

HostedServices& HostedServices::Get() {
    return engine::Engine::Get().Use<HostedServices>();
}

engine::HttpRequest HostedServices::Request(engine::HttpMethod method, std::string_view path,
                                            std::string jsonBody) const {
    engine::HttpRequest request;
    request.method = method;
    request.url = DeploymentSettings::Get().servicesEndpoint + std::string(path);
    request.timeoutSeconds = kRequestTimeout;
    request.connectTimeoutSeconds = kConnectTimeout;
    request.maxBodyBytes = kMaxAnswer;
    if (method != engine::HttpMethod::Get) {
        request.body = std::move(jsonBody);
        request.contentType = "application/json";
    }
    if (_authentication->IsSignedIn())
        request.headers.emplace_back("Authorization", "Bearer " + _authentication->accessToken());
    return request;
}

void HostedServices::PollInput() {
    _analytics->Tick(engine::Time::unscaledTime());
}

}  // namespace game
