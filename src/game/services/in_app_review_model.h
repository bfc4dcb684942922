#pragma once
// Asking players to rate the game. On the "google" flavour a short prompt leads to the store's
// review dialog (on a desktop: the store page in the browser); on other flavours a star dialog
// leads high ratings to the store page and low ones (and every one on a restricted profile) to
// the feedback form, whose text goes to the makers' review endpoint. Once the player has
// reviewed, the saved flag "@1rate@2" stops the automatic prompts. Lives for the whole run.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/services/review_manager.h"

namespace game {

class InAppReviewPresenter;

class InAppReviewModel : public engine::Behaviour, public engine::Singleton<InAppReviewModel> {
public:
    static constexpr double kSendTimeout = 15;

    explicit InAppReviewModel(InAppReviewPresenter* presenter);

    // The prompt at start-up (forceOpen false: once a run) or from elsewhere; from the rate-us
    // button (onButtonClick) it always opens.
    void RateAndReview(bool forceOpen, bool onButtonClick);
    // "google": the platform prompt; any other flavour: the star dialog.
    void OpenPlatformSpecificRateUs();
    // Reviewed already: the store page; else the platform prompt.
    void EitherOpenNativeOrRedirect();
    void OpenApplicationInAmazonStore(bool withSave);
    // The store page in the browser.
    void DirectlyOpen();
    // "google" only: the review dialog, and the game counts as reviewed at once.
    void LaunchReviewForPlatform();
    void SaveUserHasReviewTheGame();
    bool IsPlayerReviewedTheGame() const;
    void SendPlayerReview(const std::string& review, int rating);

    engine::Sequence InitReview(bool force);
    engine::Sequence LaunchReview();
    engine::Sequence SendReview(std::string review, int rating);

    const std::string& store() const { return _store; }
    InAppReviewPresenter* presenter() const;

    // Registers (or removes a later copy's object) and survives loads.
    void Awake() override;
    // Takes the store flavour, the saved flag, and pre-fetches a review ticket.
    void Start() override;

private:
    engine::Ref<InAppReviewPresenter> _inAppReviewPresenter;
    std::string _store;
    std::unique_ptr<ReviewManager> _reviewManager;
    std::optional<PlayReviewInfo> _playReviewInfo;
    engine::SequenceHandle _initReviewSequence;
};

}  // namespace game
