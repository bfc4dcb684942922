#include "game/services/our_analytics.h"

#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "game/save/aes_encryption.h"
#include "game/save/deployment_settings.h"
#include "game/services/analytics_request.h"
#include "game/services/authentication_service.h"
#include "game/services/hosted_services.h"

namespace game {

void OurAnalytics::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
}

void OurAnalytics::LogAnalytics(const std::string& EventName,
                                const AnalyticsProperties& Properties) {
    const AnalyticsRequest request{EventName, Properties};
    const std::optional<std::string> finaldata = AESEncryption::AesEncrypt(
        request.ToJson(), DeploymentSettings::Get().Key(KeyRole::Analytics));
    // If encryption yields nothing the event is dropped, so unencrypted text is not posted.
    if (finaldata) StartSequence(SendData(*finaldata));
}

engine::Sequence OurAnalytics::SendData(std::string finaldata) {
    engine::HttpRequest request =
        engine::HttpRequest::Post(link, std::move(finaldata), "text/plain");
    request.headers.emplace_back("mainorigin", DeploymentSettings::Get().analyticsOriginTag);
    // The services take documents only from a signed-in player; the token goes only to the
    // services' own host, never to another collection endpoint.
    const AuthenticationService& auth = HostedServices::Get().authentication();
    const std::string& services = DeploymentSettings::Get().servicesEndpoint;
    if (auth.IsSignedIn() && !services.empty() && link.rfind(services + "/", 0) == 0)
        request.headers.emplace_back("Authorization", "Bearer " + auth.accessToken());
    request.timeoutSeconds = kTimeout;
    request.maxBodyBytes = 64 << 10;
    auto call = engine::Engine::Get().Use<engine::HttpClient>().Send(std::move(request));
    while (!call->done()) co_await engine::NextFrame{};
}

}  // namespace game
