#pragma once
// Brings the remote configuration in at start: checks connectivity, starts the services and an
// anonymous sign-in when online, fetches the configuration, keeps the values the game reads
// (each key prefixed with the store flavour), hands the picture request to the picture jobs,
// closes the loading screen on the default path, reports each configuration variant once, and
// publishes the rate-us button's behaviour. The player never waits on the network for long:
// should no configuration have arrived after kStartupFallback seconds of the game's real-time
// clock (the wall clock in a window, the frames' time in a headless run, which waits for the
// start-up to settle instead), it behaves as for defaults and closes the loading screen; a
// configuration that comes later is applied when it comes. Values from the network are bounded
// before use: an unknown rate-us code reads as the default, and event names lose control
// characters and are cut to kMaxEventNameBytes. Lives for the whole run.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/singleton.h"
#include "engine/core/subscription.h"
#include "game/save/published_store.h"
#include "game/services/analytics_properties.h"
#include "game/services/remote_config_service.h"

namespace game {

class RemoteConfigManager : public engine::Behaviour,
                            public engine::Singleton<RemoteConfigManager> {
public:
    static constexpr double kStartupFallback = 5;  // seconds of real time
    // The start-up's connectivity check gives up in time for the menu to be usable then.
    static constexpr double kStartupCheckTimeout = 4;
    // The rate-us codes the menu knows; any other reads as the default, -1.
    static constexpr int kLowestRateUsBehavior = -1;
    static constexpr int kHighestRateUsBehavior = 2;
    // The longest event name taken from the configuration (its analytics suffix is added).
    static constexpr std::size_t kMaxEventNameBytes = 100;

    // The attributes sent with every fetch: nothing is known about the player or the app.
    struct userAttributes {};
    struct appAttributes {};

    // Raised with the rate-us behaviour code after every configuration response.
    static inline engine::Event<int> SetRateUsButtonBehavior;

    // `publishedStore`: the store this build is published on; `productionEnv`: the remote
    // configuration's environment identifier.
    RemoteConfigManager(PublishedStore publishedStore, std::string productionEnv);

    const std::string& store() const { return _store; }
    const std::string& thirdEventName() const { return _thirdEventName; }
    bool rateUsEnabled() const { return _rateUsEnabled_Bool; }
    int FetchedRateUsBehavior() const { return _rateUsBehavior_Integer; }
    const std::string& firstEventName() const { return _firstEventName; }
    const std::string& secondEventName() const { return _secondEventName; }
    const std::string& crossPromoJson() const { return _crossPromo_Json; }
    // Whether the start-up has ended on its own: its calls answered or timed out (never cut
    // short by the fallback), the configuration applied, the picture jobs and the services'
    // start-up done, the loading screen closed. Nothing the start-up asked for arrives later.
    bool startupSettled() const;

    engine::Sequence ConfigureRemoteConfig(bool internetAvailable);
    // Starts the services and, if nobody is signed in then, signs in anonymously; false when
    // the configuration must not be fetched (an unexpected failure).
    engine::Sequence InitializeRemoteConfigAsync(std::shared_ptr<bool> mayFetch);
    void ApplyRemoteConfigSettings(ConfigResponse configResponse);
    void ApplyChanges();
    // Sends `eventName` + `eventNameSuffix` once for each new value under `key`.
    void CheckLogEvent(const std::string& key, const std::string& eventName,
                       const std::string& eventNameSuffix, const AnalyticsProperties& properties);

    // After the loading screen has opened itself, so a start-up that ends at once still closes it.
    int executionOrder() const override { return 100; }
    // Registers (or removes a later copy's object), survives loads, copies the store flavour.
    void Awake() override;
    // The launch sequence, and the fallback's watch.
    void Start() override;

private:
    engine::Sequence Launch();
    engine::Sequence WatchStartup();
    // Tells a headless run where the configuration came from, once the launch has ended.
    void Report(ConfigOrigin origin);

    PublishedStore _publishedStore;
    std::string _store;
    std::string _firstEventName;
    std::string _secondEventName;
    std::string _thirdEventName;
    std::string _crossPromo_Json = "{}";
    bool _rateUsEnabled_Bool = false;
    int _rateUsBehavior_Integer = -1;
    std::string m_productionEnv;
    engine::Subscription _fetchCompleted;
    bool _applied = false;
    bool _launchEnded = false;
};

}  // namespace game
