#include "game/services/remote_config_manager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/run_output.h"
#include "engine/storage/storage.h"
#include "game/save/saved_keys.h"
#include "game/services/abrequest.h"
#include "game/services/analytics_tracker.h"
#include "game/services/authentication_service.h"
#include "game/services/external_ab_manager.h"
#include "game/services/hosted_services.h"
#include "game/services/initialize_services.h"
#include "game/services/internet_checker_util.h"
#include "game/services/logger.h"
#include "game/services/services_core.h"
#include "game/state/game_manager.h"
#include "game/ui/async_loader.h"

namespace game {

namespace {

const char* OriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Remote:
            return "remote";
        case ConfigOrigin::Cached:
            return "cached";
        default:
            return "default";
    }
}

void CloseLoadingScreen() {
    if (AsyncLoader* loader = AsyncLoader::Instance()) loader->EnableDisableGameLoaderCanvas(true);
}

// An event name as the configuration gives it, made fit to name an event and to be saved:
// without control characters (a NUL or a line break would cut or split it in a log, a file or
// a query) and at most kMaxEventNameBytes long, never cutting a character in two.
std::string EventName(std::string name, const std::string& key) {
    const std::size_t given = name.size();
    std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    const bool controls = name.size() != given;
    const bool cut = name.size() > RemoteConfigManager::kMaxEventNameBytes;
    if (cut) {
        std::size_t end = RemoteConfigManager::kMaxEventNameBytes;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
        name.resize(end);
    }
    if (controls)
        Logger::LogAndroid(
            fmt::format("remote value {}: control characters removed from the event name", key));
    if (cut)
        Logger::LogAndroid(fmt::format("remote value {}: the event name is cut from {} to {} bytes",
                                       key, given, name.size()));
    return name;
}

}  // namespace

RemoteConfigManager::RemoteConfigManager(PublishedStore publishedStore, std::string productionEnv)
    : _publishedStore(std::move(publishedStore)), m_productionEnv(std::move(productionEnv)) {}

void RemoteConfigManager::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
    // Set in Awake, and only on the copy that stays, because the name prefixes each configuration
    // key and other behaviours read it through store().
    _store = _publishedStore.storeName;
}

void RemoteConfigManager::Start() {
    StartSequence(Launch());
    StartSequence(WatchStartup());
}

engine::Sequence RemoteConfigManager::Launch() {
    auto online = std::make_shared<bool>(false);
    co_await InternetCheckerUtil::WaitForCheck(online, kStartupCheckTimeout);
    co_await ConfigureRemoteConfig(*online);
    _launchEnded = true;
    Report(HostedServices::Get().remoteConfig().origin());
}

// Offline, start-up and sign-in are skipped but the fetch is still requested. If sign-in forbids
// fetching, nothing is applied here and WatchStartup supplies the defaults.
engine::Sequence RemoteConfigManager::ConfigureRemoteConfig(bool internetAvailable) {
    if (internetAvailable) {
        auto mayFetch = std::make_shared<bool>(true);
        co_await InitializeRemoteConfigAsync(mayFetch);
        if (!*mayFetch) co_return;
    }
    RemoteConfigService& remote = HostedServices::Get().remoteConfig();
    // Subscribed before the fetch is requested, so its completion cannot be missed.
    _fetchCompleted = engine::Subscription(remote.FetchCompleted, this,
                                           &RemoteConfigManager::ApplyRemoteConfigSettings);
    remote.SetEnvironmentID(m_productionEnv);
    co_await ServiceTask::Wait(
        remote.FetchConfigsAsync(nlohmann::json::object(), nlohmann::json::object()));
}

// Expects `mayFetch` to come in as true and clears it for one case only, a sign-in failure of kind
// Other. A failed start-up is logged and sign-in is tried all the same; a player already signed in
// needs nothing more.
engine::Sequence RemoteConfigManager::InitializeRemoteConfigAsync(std::shared_ptr<bool> mayFetch) {
    HostedServices& services = HostedServices::Get();
    const ServiceTaskPtr start = services.core().InitializeAsync();
    co_await ServiceTask::Wait(start);
    if (start->failed()) Logger::LogAndroid("services start-up failed: " + start->message());
    if (services.authentication().IsSignedIn()) co_return;
    const ServiceTaskPtr signIn = services.authentication().SignInAnonymouslyAsync();
    co_await ServiceTask::Wait(signIn);
    switch (signIn->failure()) {
        case ServiceTask::Failure::None:
            break;
        case ServiceTask::Failure::Authentication:
        case ServiceTask::Failure::Request:
            Logger::LogAndroid(signIn->message());
            break;
        case ServiceTask::Failure::Other:
            Logger::LogAndroid(signIn->message());
            *mayFetch = false;
            break;
    }
}

void RemoteConfigManager::ApplyRemoteConfigSettings(ConfigResponse configResponse) {
    const RemoteConfigService& remote = HostedServices::Get().remoteConfig();
    auto eventName = [&](const std::string& suffix) {
        return EventName(remote.GetString(_store + suffix), _store + suffix);
    };
    _firstEventName = eventName("_eventname");
    _secondEventName = eventName("_secondaryevent");
    _thirdEventName = eventName("_thirdevent");
    _crossPromo_Json = remote.GetJson(_store + "_crosspromo", "{}");
    _rateUsEnabled_Bool = remote.GetBool(_store + "_rateusenabled", false);
    _rateUsBehavior_Integer = remote.GetInt(_store + "_rateusbuttonbehavior", -1);
    if (_rateUsBehavior_Integer < kLowestRateUsBehavior ||
        _rateUsBehavior_Integer > kHighestRateUsBehavior) {
        Logger::LogAndroid(
            fmt::format("remote value {}_rateusbuttonbehavior: {} is no rate-us "
                        "behaviour; the default is used",
                        _store, _rateUsBehavior_Integer));
        _rateUsBehavior_Integer = -1;
    }
    if (GameManager* game = GameManager::Instance())
        game->SetRateUsButtonBehavior(_rateUsBehavior_Integer);
    _applied = true;

    if (configResponse.requestOrigin == ConfigOrigin::Remote ||
        configResponse.requestOrigin == ConfigOrigin::Cached)
        ApplyChanges();
    else
        CloseLoadingScreen();
    SetRateUsButtonBehavior.Raise(_rateUsBehavior_Integer);
}

void RemoteConfigManager::ApplyChanges() {
    if (ExternalABManager* images = ExternalABManager::instance()) {
        // Old jobs are cleared before the new promotion is configured, so only the current set is
        // executed.
        images->ResetJobs();
        images->ConfigureCrossPromo(_crossPromo_Json);
        images->ExecuteJobs();
    }
    if (GameManager* game = GameManager::Instance()) game->SetIsRemoteConfigFetched(true);
    // If the promotion text cannot be parsed, the key of a default Abrequest is reported instead.
    const std::string cross = Abrequest::FromJson(_crossPromo_Json).value_or(Abrequest{}).key;
    CheckLogEvent(std::string(keys::kFirstLogEvent.name), _firstEventName, "_properties",
                  {{"Cross", cross}});
    CheckLogEvent(std::string(keys::kSecondLogEvent.name), _secondEventName, "_properties",
                  {{"RateUsBehaviorValue", static_cast<std::int64_t>(_rateUsBehavior_Integer)}});
    CheckLogEvent(std::string(keys::kThirdLogEvent.name), _thirdEventName, "_properties",
                  {{"RateUsEnabled", _rateUsEnabled_Bool}});
}

// Sends an event only when its configured name changes. With "A" stored under `key`, another "A"
// does nothing, while "B" is saved in its place and sent as "B_properties". The saved name
// outlasts the run, so a restart does not repeat the event.
void RemoteConfigManager::CheckLogEvent(const std::string& key, const std::string& eventName,
                                        const std::string& eventNameSuffix,
                                        const AnalyticsProperties& properties) {
    engine::PreferenceStore& store = engine::Engine::Get().Use<engine::Storage>().preferences();
    if (store.GetString(key) == eventName) return;
    store.SetString(key, eventName);
    store.Save();
    if (AnalyticsTracker* tracker = AnalyticsTracker::Instance())
        tracker->TrackEvent(properties, eventName + eventNameSuffix);
}

engine::Sequence RemoteConfigManager::WatchStartup() {
    co_await engine::WaitForSecondsRealtime(kStartupFallback);
    if (!_applied) {
        Logger::LogAndroid("no configuration arrived in time; the game starts with its defaults");
        _applied = true;
        _rateUsBehavior_Integer = -1;
        if (GameManager* game = GameManager::Instance()) game->SetRateUsButtonBehavior(-1);
        SetRateUsButtonBehavior.Raise(-1);
    }
    CloseLoadingScreen();
}

bool RemoteConfigManager::startupSettled() const {
    const ExternalABManager* images = ExternalABManager::instance();
    const InitializeServices* services = InitializeServices::Instance();
    const AsyncLoader* loader = AsyncLoader::Instance();
    return _launchEnded && _applied && !(images && images->jobsRunning()) &&
           !(services && !services->launchEnded()) && !(loader && loader->isAsyncLoaderOpen());
}

void RemoteConfigManager::Report(ConfigOrigin origin) {
    if (!engine::Engine::Get().options().headless) return;
    const nlohmann::ordered_json line = {
        {"event", "services"},
        {"origin", OriginName(origin)},
        {"signed_in", HostedServices::Get().authentication().IsSignedIn()}};
    engine::RunOutput::Line(line.dump());
}

}  // namespace game
