#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/net/http_client.h"
#include "game/challenges/challenge_banner_panel.h"
#include "game/challenges/challenge_completed_manager.h"
#include "game/challenges/challenges_loader.h"
#include "game/challenges/challenges_tracker.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "game/scenes/challenge_screens.h"
#include "game/scenes/presentation_ui.h"
#include "game/scenes/rating_dialogs.h"
#include "game/scenes/scenes.h"
#include "game/services/analytics_service_initializer.h"
#include "game/services/analytics_tracker.h"
#include "game/services/detect_profile.h"
#include "game/services/external_ab_manager.h"
#include "game/services/hosted_services.h"
#include "game/services/initialize_services.h"
#include "game/services/internet_checker_util.h"
#include "game/services/our_analytics.h"
#include "game/services/remote_config_manager.h"
#include "game/state/game_manager.h"
#include "game/state/sound_manager.h"
#include "game/ui/async_loader.h"
#include "game/ui/loader_manager.h"
#include "game/ui/message_on_screen_manager.h"

namespace game {

void BuildPersistentObjects() {
    // The online services start with the menu: the HTTP client made now loads its library beside
    // the rest of this start-up.
    engine::Engine::Get().Use<engine::HttpClient>();
    GameData& data = GameData::Get();

    // Every load of the first scene brings a copy of the game manager; a copy hands the clock and
    // the state back to the registered manager and removes itself.
    engine::GameObject& gm = engine::GameObject::Create("GameManager");
    gm.SetActive(false);
    GameManager& manager = gm.AddComponent<GameManager>();
    manager.SetLevels(data.levels);
    gm.SetActive(true);

    if (!SoundManager::Instance())
        CreateSoundManager(engine::GameObject::Create("SoundManager"),
                           static_cast<int>(data.levels.levelNames.size()));

    // The challenge file is created or extended on creation; the tracker hears the counters; the
    // banner shows completions one at a time on its own canvas. A later copy removes its own
    // object, canvas and all.
    engine::GameObject& ch = engine::GameObject::Create("Challenges");
    ch.SetActive(false);
    ch.AddComponent<ChallengesLoader>(data.challengesData, data.levels);
    ch.AddComponent<ChallengesTracker>(data.challengesData, data.levels);
    ch.AddComponent<ChallengeCompletedManager>(data.challengesData, &BuildChallengeBanner(ch));
    ch.SetActive(true);

    // The presentation screens are built once: they survive every later load of this scene.
    if (!AsyncLoader::Instance()) BuildLoadingScreen();
    if (!LoaderManager::Instance()) BuildBusyOverlay();
    if (!MessageOnScreenManager::Instance()) BuildToast();
    if (!RemoteConfigManager::Instance()) BuildOnlineServices();
}

void BuildOnlineServices() {
    const DeploymentSettings& settings = DeploymentSettings::Get();
    // Every https address of the deployment is verified against the same authorities.
    engine::Engine::Get().Use<engine::HttpClient>().SetTrustedAuthorities(
        settings.trustedAuthorities);
    HostedServices::Get();  // what earlier runs kept is read now, before the first frame
    BuildRatingDialogs();

    // The connectivity check and the profile come first: the others ask them.
    engine::GameObject& services = engine::GameObject::Create("OnlineServices");
    services.SetActive(false);
    services.AddComponent<InternetCheckerUtil>(settings.pingAddress, settings.pingProbePort);
    services.AddComponent<DetectProfile>();
    services.AddComponent<AnalyticsTracker>();
    services.AddComponent<OurAnalytics>(settings.analyticsEndpoint + "/api/v1/analytics/" +
                                        settings.analyticsAccountSegment + "/event");
    services.AddComponent<AnalyticsServiceInitializer>();
    // The menu hands over its cross-promotion images when it is built.
    services.AddComponent<ExternalABManager>(std::vector<engine::Image*>{});
    services.AddComponent<InitializeServices>();
    services.AddComponent<RemoteConfigManager>(settings.publishedStore,
                                               settings.remoteConfigEnvironmentId);
    services.SetActive(true);
}

}  // namespace game
