#include "game/services/rate_us_button_binder.h"

#include "engine/ui/button.h"
#include "game/services/detect_profile.h"
#include "game/services/in_app_review_model.h"
#include "game/services/remote_config_manager.h"
#include "game/state/game_manager.h"

namespace game {

RateUsButtonBinder::RateUsButtonBinder(engine::Button* rateUsButton)
    : _rateUsButton(rateUsButton) {}

void RateUsButtonBinder::Awake() {
    _behaviour = engine::Subscription(RemoteConfigManager::SetRateUsButtonBehavior,
                                      [this](int code) { Apply(code); });
}

void RateUsButtonBinder::Start() {
    const GameManager* game = GameManager::Instance();
    const RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // Catches up with a configuration that was published before this button subscribed.
    if (game && game->IsRemoteConfigFetched()) Apply(game->RateUsButtonBehavior());
    engine::Button* button = _rateUsButton.get();
    if (button && remote && remote->store() == "amazon") button->gameObject().SetActive(true);
}

void RateUsButtonBinder::OnDestroy() {
    if (engine::Button* button = _rateUsButton.get()) button->onClick.RemoveAll(this);
}

void RateUsButtonBinder::Apply(int code) {
    engine::Button* button = _rateUsButton.get();
    const RemoteConfigManager* remote = RemoteConfigManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!button || !remote) return;
    const DetectProfile* profile = DetectProfile::instance();
    const bool mayChange = remote->rateUsEnabled() && !(profile && profile->ISkids);
    const bool fetched = game && game->IsRemoteConfigFetched();
    // The press follows the last code alone, shown or hidden, whatever came before it.
    button->onClick.RemoveAll(this);
    button->onClick.Add(
        [code] {
            InAppReviewModel* review = InAppReviewModel::Instance();
            if (!review) return;
            if (code == 1)
                review->RateAndReview(false, true);
            else if (code == 2)
                review->OpenApplicationInAmazonStore(true);
            else
                review->EitherOpenNativeOrRedirect();
        },
        this);
    if (mayChange)
        button->gameObject().SetActive(remote->store() == "amazon" || !fetched || code != -1);
}

}  // namespace game
