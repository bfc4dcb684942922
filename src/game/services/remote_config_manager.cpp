/*
 * Fetches the remote configuration at start-up, keeps its values and spreads them to the rest of
 * the game. Start runs two sequences side by side: Launch checks the connection, signs in and
 * fetches, while WatchStartup sees to it that the loading screen does not wait forever. They meet
 * in _applied, which is set either by the fetch's completion handler or by the fallback. Listeners
 * of SetRateUsButtonBehavior are told last, once the values are in place.
 */
#include "game/services/remote_config_manager.h"

#include <chrono>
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
    co_await InternetCheckerUtil::WaitForCheck(online);
    co_await ConfigureRemoteConfig(*online);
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

// Reads each value under the flavour's own key: for the store "google" the behaviour code is
// looked up as "google_rateusbuttonbehavior", and is -1 when absent.
void RemoteConfigManager::ApplyRemoteConfigSettings(ConfigResponse configResponse) {
    const RemoteConfigService& remote = HostedServices::Get().remoteConfig();
    _firstEventName = remote.GetString(_store + "_eventname");
    _secondEventName = remote.GetString(_store + "_secondaryevent");
    _thirdEventName = remote.GetString(_store + "_thirdevent");
    _crossPromo_Json = remote.GetJson(_store + "_crosspromo", "{}");
    _rateUsEnabled_Bool = remote.GetBool(_store + "_rateusenabled", false);
    _rateUsBehavior_Integer = remote.GetInt(_store + "_rateusbuttonbehavior", -1);
    if (GameManager* game = GameManager::Instance())
        game->SetRateUsButtonBehavior(_rateUsBehavior_Integer);
    // Tells WatchStartup that its defaults are no longer needed.
    _applied = true;

    // Only a remote or cached answer counts as fetched and starts the image jobs and events. With
    // plain defaults there is nothing to wait for, so the loading screen is dealt with at once.
    if (configResponse.requestOrigin == ConfigOrigin::Remote ||
        configResponse.requestOrigin == ConfigOrigin::Cached)
        ApplyChanges();
    else
        CloseLoadingScreen();
    Report(configResponse.requestOrigin);
    // Raised after ApplyChanges, because RateUsButtonBinder checks the fetched flag that is set
    // there.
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

// Watches until the configuration is applied and the loading screen is closed, or until
// kStartupFallback seconds have passed. The steady clock keeps the limit independent of game time
// and of changes to the system clock.
engine::Sequence RemoteConfigManager::WatchStartup() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    while (elapsed() < kStartupFallback) {
        // Fetched anew each frame, since the loader may disappear while this waits; a missing
        // loader counts as closed.
        const AsyncLoader* loader = AsyncLoader::Instance();
        if (_applied && (!loader || !loader->isAsyncLoaderOpen())) co_return;
        co_await engine::NextFrame{};
    }
    // Uses the same -1 that a missing key would give. The subscription to the fetch stays in
    // place, so an answer arriving later is still applied over these defaults.
    if (!_applied) {
        Logger::LogAndroid("no configuration arrived in time; the game starts with its defaults");
        _applied = true;
        _rateUsBehavior_Integer = -1;
        if (GameManager* game = GameManager::Instance()) game->SetRateUsButtonBehavior(-1);
        Report(ConfigOrigin::Default);
        SetRateUsButtonBehavior.Raise(-1);
    }
    // Also reached when the configuration did arrive but the loading screen was still open at the
    // deadline.
    CloseLoadingScreen();
}

// Writes at most one line per run, and only in headless mode. The first origin reported stands:
// after a fallback has written "default", a late remote answer adds no second line.
void RemoteConfigManager::Report(ConfigOrigin origin) {
    if (_reported || !engine::Engine::Get().options().headless) return;
    _reported = true;
    const nlohmann::ordered_json line = {
        {"event", "services"},
        {"origin", OriginName(origin)},
        {"signed_in", HostedServices::Get().authentication().IsSignedIn()}};
    engine::RunOutput::Line(line.dump());
}

}  // namespace game
