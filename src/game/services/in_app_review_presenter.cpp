/*
 * Drives the rating dialogs from button press to hand-over. Awake binds the buttons and hides the
 * canvases; the rating, OK and send handlers are sequences that first wait for CheckConnectivity
 * and stop when offline, leaving their dialog open. A low rating leads on to the feedback form, a
 * high one to the store, and the stars kept in _rating go into both the analytics event and the
 * written review. Which dialog is open is read from the canvases themselves, so there is no
 * separate state to keep in step.
 */
#include "game/services/in_app_review_presenter.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game/services/analytics_tracker.h"
#include "game/services/detect_profile.h"
#include "game/services/in_app_review_model.h"
#include "game/services/internet_checker_util.h"
#include "game/services/remote_config_manager.h"
#include "game/ui/menu_animation_util.h"
#include "game/ui/message_on_screen_manager.h"

namespace game {

namespace {

// The message is dropped when no message manager is live.
void Toast(const char* message) {
    if (MessageOnScreenManager* toast = MessageOnScreenManager::Instance())
        toast->ChangeTextMessage(message);
}

// A null canvas counts as closed, so the queries built on this need no null checks of their own.
bool IsOpen(const engine::Ref<engine::GameObject>& canvas) {
    const engine::GameObject* c = canvas.get();
    return c && c->activeSelf();
}

// Without a profile the player counts as unrestricted.
bool Restricted() {
    const DetectProfile* profile = DetectProfile::instance();
    return profile && profile->ISkids;
}

// Runs the connectivity check and waits for it; offline (or without a checker) `online` stays
// false and a toast says so.
engine::Sequence CheckConnectivity(std::shared_ptr<bool> online) {
    co_await InternetCheckerUtil::WaitForCheck(online);
    if (!*online) Toast(InAppReviewPresenter::kOfflineMessage);
}

}  // namespace

// The model is not among the references, so the handlers must cope with a null one until
// SetInAppReviewModel is called.
InAppReviewPresenter::InAppReviewPresenter(SceneRefs refs)
    : _inAppReviewCanvas(refs.inAppReviewCanvas),
      _inAppReviewBackgroundRect(refs.inAppReviewBackgroundRect),
      _closeInAppReviewButton(refs.closeInAppReviewButton),
      _howToImproveCanvas(refs.howToImproveCanvas),
      _howToImproveBackgroundRect(refs.howToImproveBackgroundRect),
      _closeHowToImproveButton(refs.closeHowToImproveButton),
      _howToImproveCanvasGroup(refs.howToImproveCanvasGroup),
      _feedbackInputField(refs.feedbackInputField),
      _sendButton(refs.sendButton),
      _sendTextObject(refs.sendTextObject),
      _loadingImageRect(refs.loadingImageRect),
      _feedbackCanvas(refs.feedbackCanvas),
      _feedbackBackgroundRect(refs.feedbackBackgroundRect),
      _okButton(refs.okButton),
      _cancelButton(refs.cancelButton),
      _closeFeedbackCanvas(refs.closeFeedbackCanvas) {
    // The order is kept, because a button's index later becomes its number of stars.
    for (engine::Button* b : refs.arrayOfRatingButtons) _arrayOfRatingButtons.emplace_back(b);
}

void InAppReviewPresenter::SetInAppReviewModel(InAppReviewModel* model) {
    _inAppReviewModel = model;
}

// Starts with no dialog showing and the send button in its idle state: caption on, image off.
void InAppReviewPresenter::Awake() {
    InitializeButtons();
    HideDialogs();
    EnableDisableLoadingImage(false);
}

void InAppReviewPresenter::InitializeButtons() {
    // All four share one handler, which picks the dialog to close by what is open and not by which
    // button was pressed.
    for (auto* close : {&_closeInAppReviewButton, &_closeHowToImproveButton, &_closeFeedbackCanvas,
                        &_cancelButton})
        if (engine::Button* b = close->get())
            b->onClick.Add([this] { OnCloseButtonClicked(); }, this);
    if (engine::Button* b = _sendButton.get())
        b->onClick.Add([this] { StartSequence(OnSendButtonClicked()); }, this);
    if (engine::Button* b = _okButton.get())
        b->onClick.Add([this] { StartSequence(OnOkButtonClicked()); }, this);
    // The index is captured by value, so each button keeps its own: the first passes 0 and stands
    // for one star.
    for (std::size_t i = 0; i < _arrayOfRatingButtons.size(); ++i)
        if (engine::Button* b = _arrayOfRatingButtons[i].get())
            b->onClick.Add([this, i] { StartSequence(OnRatingButtonClicked(static_cast<int>(i))); },
                           this);
}

// The handlers capture this presenter, so they must be off the buttons before it goes; passing
// `this` removes just the ones it registered. The spin loops without end and has to be killed by
// hand.
void InAppReviewPresenter::OnDestroy() {
    auto unbind = [this](engine::Ref<engine::Button>& button) {
        if (engine::Button* b = button.get()) b->onClick.RemoveAll(this);
    };
    for (auto* b : {&_closeInAppReviewButton, &_closeHowToImproveButton, &_closeFeedbackCanvas,
                    &_cancelButton, &_sendButton, &_okButton})
        unbind(*b);
    for (auto& b : _arrayOfRatingButtons) unbind(b);
    _spin.Kill();
}

bool InAppReviewPresenter::isPlatformPromptOpen() const {
    return IsOpen(_feedbackCanvas);
}
bool InAppReviewPresenter::isStarDialogOpen() const {
    return IsOpen(_inAppReviewCanvas);
}
bool InAppReviewPresenter::isFeedbackFormOpen() const {
    return IsOpen(_howToImproveCanvas);
}
bool InAppReviewPresenter::isAnyDialogOpen() const {
    return isPlatformPromptOpen() || isStarDialogOpen() || isFeedbackFormOpen();
}

// Null when there is no model, when the model has no presenter, or when none of its dialogs is
// open, so callers can test the result alone.
InAppReviewPresenter* InAppReviewPresenter::OpenOnTop() {
    const InAppReviewModel* model = InAppReviewModel::Instance();
    InAppReviewPresenter* dialogs = model ? model->presenter() : nullptr;
    return dialogs && dialogs->isAnyDialogOpen() ? dialogs : nullptr;
}

// Switches the canvases off directly, without the closing animation that OnCloseButtonClicked
// plays.
void InAppReviewPresenter::HideDialogs() {
    for (auto* canvas : {&_inAppReviewCanvas, &_howToImproveCanvas, &_feedbackCanvas})
        if (engine::GameObject* c = canvas->get(); c && c->activeSelf()) c->SetActive(false);
}

// The order of the tests decides which dialog goes first when two are open. The last branch makes
// no test of its own: it animates the feedback form out whenever the other two are closed.
void InAppReviewPresenter::OnCloseButtonClicked() {
    if (isPlatformPromptOpen())
        MenuAnimationUtil::AnimateGameMenuOut(_feedbackBackgroundRect, _feedbackCanvas);
    else if (isStarDialogOpen())
        MenuAnimationUtil::AnimateGameMenuOut(_inAppReviewBackgroundRect, _inAppReviewCanvas);
    else
        MenuAnimationUtil::AnimateGameMenuOut(_howToImproveBackgroundRect, _howToImproveCanvas);
}

void InAppReviewPresenter::OpenInAppReview() {
    MenuAnimationUtil::AnimateGameMenuIn(_inAppReviewBackgroundRect, _inAppReviewCanvas);
}
void InAppReviewPresenter::OpenHowToImprove() {
    MenuAnimationUtil::AnimateGameMenuIn(_howToImproveBackgroundRect, _howToImproveCanvas);
}
void InAppReviewPresenter::OpenFeedback() {
    MenuAnimationUtil::AnimateGameMenuIn(_feedbackBackgroundRect, _feedbackCanvas);
}

// The two directions differ: RotateLoadingImage shows the image when the spin starts, but on
// stopping it only kills the tween, so the image is hidden here.
void InAppReviewPresenter::EnableDisableLoadingImage(bool isReviewBeingProcessed) {
    if (engine::GameObject* caption = _sendTextObject.get())
        caption->SetActive(!isReviewBeingProcessed);
    if (engine::RectTransform* image = _loadingImageRect.get()) {
        RotateLoadingImage(*image, isReviewBeingProcessed);
        if (!isReviewBeingProcessed) image->gameObject().SetActive(false);
    }
}

void InAppReviewPresenter::RotateLoadingImage(engine::RectTransform& loadingImageRect,
                                              bool isReviewBeingSent) {
    if (!isReviewBeingSent) {
        _spin.Kill();
        return;
    }
    loadingImageRect.gameObject().SetActive(true);
    // Rewinding before the kill puts a spin already under way back at its starting angle; the new
    // turn is relative and would otherwise begin from wherever the old one stopped.
    _spin.Rewind();
    _spin.Kill();
    // One turn of -360 degrees each second at even speed, repeated until killed. It runs on real
    // time, so it does not depend on the game's time scale.
    _spin = engine::Tweens::Get()
                .LocalRotate(loadingImageRect.transform(), {0, 0, -360}, 1,
                             engine::RotateMode::Beyond360)
                .SetRelative(true)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetRealTime();
}

// True unlocks the form and false locks it; OnSendButtonClicked passes false just before the
// review is handed over.
void InAppReviewPresenter::EnableDisableImproveCanvasGroup(bool isReviewSent) {
    if (engine::CanvasGroup* group = _howToImproveCanvasGroup.get())
        group->setInteractable(isReviewSent);
}

// Needs both the configuration and the tracker, else nothing is sent. The stars come from _rating,
// so it must be set before the call; it is 0 until a rating is chosen. With a third event name of
// "x" the event is called "x_rateUs".
void InAppReviewPresenter::SendRateUsAnalytics() {
    const RemoteConfigManager* remote = RemoteConfigManager::Instance();
    AnalyticsTracker* tracker = AnalyticsTracker::Instance();
    if (!remote || !tracker) return;
    tracker->TrackEvent({{"RateUsEnabled", remote->rateUsEnabled()},
                         {"WhichScene", engine::Engine::Get().scenes().activeScene().name},
                         {"Stars", static_cast<std::int64_t>(_rating)}},
                        remote->thirdEventName() + "_rateUs");
}

// Offline, the prompt stays open for another try. Online, it starts closing before the model
// launches the review.
engine::Sequence InAppReviewPresenter::OnOkButtonClicked() {
    auto online = std::make_shared<bool>(false);
    co_await CheckConnectivity(online);
    if (!*online) co_return;
    OnCloseButtonClicked();
    if (InAppReviewModel* model = _inAppReviewModel.get()) model->LaunchReviewForPlatform();
}

// Turns a press into stars and a next step. Index 2 is three stars and opens the feedback form;
// index 3 is four stars and goes to the store, unless the profile is restricted, which leads to
// the form whatever the rating.
engine::Sequence InAppReviewPresenter::OnRatingButtonClicked(int i) {
    auto online = std::make_shared<bool>(false);
    co_await CheckConnectivity(online);
    if (!*online) co_return;
    // Closing comes before the next dialog opens: once the feedback form is active as well, the
    // handler would have two open dialogs to choose from.
    OnCloseButtonClicked();
    InAppReviewModel* model = _inAppReviewModel.get();
    if (Restricted() || i < 3)
        OpenHowToImprove();
    else if (model)
        model->OpenApplicationInAmazonStore(true);
    // Stored before the event is sent, because SendRateUsAnalytics reads it, and kept for the
    // review text that may follow from the form.
    _rating = i + 1;
    SendRateUsAnalytics();
}

engine::Sequence InAppReviewPresenter::OnSendButtonClicked() {
    auto online = std::make_shared<bool>(false);
    co_await CheckConnectivity(online);
    if (!*online) co_return;
    // The text is read after the connectivity wait, so what is sent is what the field holds at
    // that moment.
    const engine::InputField* field = _feedbackInputField.get();
    const std::string text = field ? field->text() : std::string();
    // Checked before the form is locked, so the player can still type and press send again.
    if (text.empty()) {
        Toast(kReviewRequired);
        co_return;
    }
    EnableDisableImproveCanvasGroup(false);
    EnableDisableLoadingImage(true);
    if (InAppReviewModel* model = _inAppReviewModel.get()) model->SendPlayerReview(text, _rating);
}

}  // namespace game
