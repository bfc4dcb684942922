/*
 * Decides when a rating prompt may open, leads it to a store page, review dialog or feedback form,
 * and records that the player has reviewed. Start settles the store flavour, which the later
 * choices depend on, and begins fetching a review ticket that LaunchReview uses up. The record
 * lives in the saved kRated value, with a copy in GameManager that is set at start-up and after a
 * review on some flavours only. Network and review calls run as sequences that check for their
 * result once a frame.
 */
#include "game/services/in_app_review_model.h"

#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "engine/net/open_url.h"
#include "game/common/scene_indices.h"
#include "game/save/deployment_settings.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/services/in_app_review_presenter.h"
#include "game/services/remote_config_manager.h"
#include "game/state/game_manager.h"
#include "game/ui/message_on_screen_manager.h"

namespace game {

namespace {

void Toast(const char* message) {
    if (MessageOnScreenManager* toast = MessageOnScreenManager::Instance())
        toast->ChangeTextMessage(message);
}

void OpenStorePage(const std::string& page) {
    // The identifier is appended as it stands, so the configured page address must end right where
    // it belongs.
    engine::OpenUrl(page + DeploymentSettings::Get().appIdentifier);
}

}  // namespace

InAppReviewModel::InAppReviewModel(InAppReviewPresenter* presenter)
    : _inAppReviewPresenter(presenter) {}

InAppReviewPresenter* InAppReviewModel::presenter() const {
    return _inAppReviewPresenter.get();
}

void InAppReviewModel::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
}

void InAppReviewModel::Start() {
    const RemoteConfigManager* remote = RemoteConfigManager::Instance();
    _store = remote ? remote->store() : DeploymentSettings::Get().publishedStore.storeName;
    // Other flavours leave GameManager's copy alone; for them only the saved value tells of a
    // review.
    if (GameManager* game = GameManager::Instance();
        game && (_store == "google" || _store == "ios"))
        game->SetIsPlayerReviewedTheGame(IsPlayerReviewedTheGame());
    // The handle is kept so that LaunchReview can stop this request if it is still running when a
    // ticket is needed.
    _initReviewSequence = StartSequence(InitReview(false));
}

void InAppReviewModel::RateAndReview(bool forceOpen, bool onButtonClick) {
    // A button click skips both checks, and forceOpen skips only the once-a-run check. So a second
    // RateAndReview(false, false) in a run stops at the GameManager flag, while
    // RateAndReview(true, false) still stops for a player who has reviewed.
    if (!onButtonClick) {
        if (!forceOpen) {
            GameManager* game = GameManager::Instance();
            if (!game || game->IsRateUsShowedOnStartup()) return;
            // Set before the saved value is checked, so the start-up prompt is used up for this
            // run even when that check then holds it back.
            game->SetIsRateUsShowedOnStartup(true);
        }
        if (IsPlayerReviewedTheGame()) return;
    }
    OpenPlatformSpecificRateUs();
}

void InAppReviewModel::OpenPlatformSpecificRateUs() {
    InAppReviewPresenter* presenter = _inAppReviewPresenter.get();
    if (!presenter) return;
    if (_store == "google")
        presenter->OpenFeedback();
    else
        presenter->OpenInAppReview();
}

void InAppReviewModel::EitherOpenNativeOrRedirect() {
    const GameManager* game = GameManager::Instance();
    // Reads GameManager's copy, not the saved value; without a GameManager the player counts as
    // not reviewed.
    if (game && game->IsPlayerReviewedTheGame())
        OpenStorePage(DeploymentSettings::Get().googlePlayPage);
    else if (InAppReviewPresenter* presenter = _inAppReviewPresenter.get())
        presenter->OpenFeedback();
}

void InAppReviewModel::OpenApplicationInAmazonStore(bool withSave) {
    if (withSave) SaveUserHasReviewTheGame();
    OpenStorePage(DeploymentSettings::Get().amazonAppstorePage);
}

void InAppReviewModel::DirectlyOpen() {
    OpenStorePage(DeploymentSettings::Get().googlePlayPage);
}

void InAppReviewModel::LaunchReviewForPlatform() {
    if (_store != "google") return;
    StartSequence(LaunchReview());
    // Saved without waiting for the sequence, so the record stands whatever the dialog's outcome.
    SaveUserHasReviewTheGame();
}

void InAppReviewModel::SaveUserHasReviewTheGame() {
    if (_store == "amazon") {
        // A rating given from the menu does not end the prompts after wins.
        if (engine::Engine::Get().scenes().activeScene().name != kMenuSceneName)
            SaveSystem::SaveValue(1, keys::kRated);
        return;
    }
    SaveSystem::SaveValue(1, keys::kRated);
    if (GameManager* game = GameManager::Instance()) game->SetIsPlayerReviewedTheGame(true);
}

bool InAppReviewModel::IsPlayerReviewedTheGame() const {
    return SaveSystem::LoadValueOr(keys::kRated, 0) != 0;
}

void InAppReviewModel::SendPlayerReview(const std::string& review, int rating) {
    StartSequence(SendReview(review, rating));
}

engine::Sequence InAppReviewModel::InitReview(bool force) {
    if (!_reviewManager) _reviewManager = std::make_unique<ReviewManager>();
    const auto request = _reviewManager->RequestReviewFlow();
    while (!request->done) co_await engine::NextFrame{};
    // Ends without a ticket and without opening the store page, even when forced.
    if (request->error == ReviewErrorCode::PlayStoreNotFound) co_return;
    if (request->error == ReviewErrorCode::NoError) {
        _playReviewInfo = request->info;
        co_return;
    }
    // Only a forced request falls back to the store page; the one from Start fails quietly, so no
    // browser opens at launch.
    if (force) DirectlyOpen();
}

engine::Sequence InAppReviewModel::LaunchReview() {
    if (!_playReviewInfo) {
        // Stopped first, so that the start-up request does not run beside the new one and both
        // write the ticket.
        StopSequence(_initReviewSequence);
        co_await InitReview(true);
    }
    if (!_reviewManager) _reviewManager = std::make_unique<ReviewManager>();
    const auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    while (!launch->done) co_await engine::NextFrame{};
    // A ticket serves one launch; clearing it makes the next LaunchReview request a fresh one.
    _playReviewInfo.reset();
    if (launch->error != ReviewErrorCode::NoError) DirectlyOpen();
}

// Takes the text by value because the sequence outlives the call that starts it; a reference could
// dangle after the first wait.
engine::Sequence InAppReviewModel::SendReview(std::string review, int rating) {
    const DeploymentSettings& settings = DeploymentSettings::Get();
    const RemoteConfigManager* remote = RemoteConfigManager::Instance();
    engine::HttpRequest request =
        engine::HttpRequest::PostForm(settings.reviewEndpoint + "/api/v1/reviews",
                                      {{"appBundle", settings.appIdentifier},
                                       {"stars", std::to_string(rating)},
                                       {"appVersion", settings.appVersion},
                                       {"platform", remote ? remote->store() : std::string()},
                                       {"feedback", review}});
    request.timeoutSeconds = kSendTimeout;
    request.maxBodyBytes = 64 << 10;
    auto call = engine::Engine::Get().Use<engine::HttpClient>().Send(std::move(request));
    while (!call->done()) co_await engine::NextFrame{};
    // Looked up after the wait, since the presenter may have gone in the meantime. The review is
    // still recorded and the message still shown without it.
    InAppReviewPresenter* presenter = _inAppReviewPresenter.get();
    if (call->response().ok()) {
        SaveUserHasReviewTheGame();
        if (presenter) {
            presenter->EnableDisableLoadingImage(false);
            // The form closes only on success; after a failure this call is left out, and the
            // controls are enabled again for another try.
            presenter->OnCloseButtonClicked();
            presenter->EnableDisableImproveCanvasGroup(true);
        }
        Toast("Thank you!\nYour review has been sent");
    } else {
        if (presenter) {
            presenter->EnableDisableLoadingImage(false);
            presenter->EnableDisableImproveCanvasGroup(true);
        }
        Toast("Error sending review.\nPlease try again.");
    }
}

}  // namespace game
