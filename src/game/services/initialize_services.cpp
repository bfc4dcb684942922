#include "game/services/initialize_services.h"

#include "engine/core/engine.h"
#include "game/common/scene_indices.h"
#include "game/services/detect_profile.h"
#include "game/services/hosted_services.h"
#include "game/services/in_app_review_model.h"
#include "game/services/logger.h"
#include "game/services/remote_config_manager.h"
#include "game/services/services_core.h"

namespace game {

void InitializeServices::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
}

void InitializeServices::Start() {
    StartSequence(Launch());
}

engine::Sequence InitializeServices::Launch() {
    const ServiceTaskPtr start =
        HostedServices::Get().core().InitializeAsync(InitializationOptions{environment});
    co_await ServiceTask::Wait(start);
    if (start->failed()) {
        Logger::LogAndroid(start->message());
        _launchEnded = true;
        co_return;
    }
    while (engine::Engine::Get().scenes().activeScene().buildIndex != kMenuScene)
        co_await engine::NextFrame{};
    const RemoteConfigManager* remote = RemoteConfigManager::Instance();
    const DetectProfile* profile = DetectProfile::instance();
    const bool google = remote && remote->store() == "google";
    if (google || (profile && profile->ISkids))
        if (InAppReviewModel* review = InAppReviewModel::Instance())
            review->RateAndReview(false, false);
    _launchEnded = true;
}

}  // namespace game
