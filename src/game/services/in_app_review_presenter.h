#pragma once
// The rating dialogs: the star dialog (rating button i means i + 1 stars), the feedback form
// (its send button shows a spinning image while sending) and the platform prompt that asks
// whether to rate in the store. They live for the whole run with the review model.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class RectTransform;
}  // namespace engine

namespace game {

class InAppReviewModel;

class InAppReviewPresenter : public engine::Behaviour {
public:
    static constexpr const char* kOfflineMessage =
        "Please connect to an internet connection\nand try again.";
    static constexpr const char* kReviewRequired = "Review is required";

    // The dialogs' pieces (objects of this presenter's own tree, not owned).
    struct SceneRefs {
        engine::GameObject* inAppReviewCanvas = nullptr;
        engine::RectTransform* inAppReviewBackgroundRect = nullptr;
        engine::Button* closeInAppReviewButton = nullptr;
        std::vector<engine::Button*> arrayOfRatingButtons;  // ascending stars
        engine::GameObject* howToImproveCanvas = nullptr;
        engine::RectTransform* howToImproveBackgroundRect = nullptr;
        engine::Button* closeHowToImproveButton = nullptr;
        engine::CanvasGroup* howToImproveCanvasGroup = nullptr;
        engine::InputField* feedbackInputField = nullptr;
        engine::Button* sendButton = nullptr;
        engine::GameObject* sendTextObject = nullptr;
        engine::RectTransform* loadingImageRect = nullptr;
        engine::GameObject* feedbackCanvas = nullptr;
        engine::RectTransform* feedbackBackgroundRect = nullptr;
        engine::Button* okButton = nullptr;
        engine::Button* cancelButton = nullptr;
        engine::Button* closeFeedbackCanvas = nullptr;
    };

    explicit InAppReviewPresenter(SceneRefs refs);

    // The model and the presenter point at each other: set the model once it exists.
    void SetInAppReviewModel(InAppReviewModel* model);

    // Closes the first open of: the platform prompt, the star dialog; else the feedback form.
    void OnCloseButtonClicked();
    void OpenInAppReview();
    void OpenHowToImprove();
    void OpenFeedback();
    // While a review is sent the send button spins an image instead of its caption.
    void EnableDisableLoadingImage(bool isReviewBeingProcessed);
    void RotateLoadingImage(engine::RectTransform& loadingImageRect, bool isReviewBeingSent);
    // Whether the feedback form takes input.
    void EnableDisableImproveCanvasGroup(bool isReviewSent);
    // Hides every rating dialog at once: a scripted player's "not now".
    void HideDialogs();
    // The rate-us event: the third variant's name and "_rateUs", with the stars chosen.
    void SendRateUsAnalytics();

    engine::Sequence OnOkButtonClicked();
    engine::Sequence OnRatingButtonClicked(int i);
    engine::Sequence OnSendButtonClicked();

    int rating() const { return _rating; }
    // Which dialog is open.
    bool isPlatformPromptOpen() const;
    bool isStarDialogOpen() const;
    bool isFeedbackFormOpen() const;
    bool isAnyDialogOpen() const;
    // The open rating dialog, if any, for the keys of whatever lies beneath it: a dialog on top
    // takes the keys, Escape closing it as its close button does.
    static InAppReviewPresenter* OpenOnTop();

    // Binds the buttons (InitializeButtons) and hides the dialogs.
    void Awake() override;
    void OnDestroy() override;

private:
    void InitializeButtons();

    engine::Ref<InAppReviewModel> _inAppReviewModel;
    engine::Ref<engine::GameObject> _inAppReviewCanvas;
    engine::Ref<engine::RectTransform> _inAppReviewBackgroundRect;
    engine::Ref<engine::Button> _closeInAppReviewButton;
    std::vector<engine::Ref<engine::Button>> _arrayOfRatingButtons;
    engine::Ref<engine::GameObject> _howToImproveCanvas;
    engine::Ref<engine::RectTransform> _howToImproveBackgroundRect;
    engine::Ref<engine::Button> _closeHowToImproveButton;
    engine::Ref<engine::CanvasGroup> _howToImproveCanvasGroup;
    engine::Ref<engine::InputField> _feedbackInputField;
    engine::Ref<engine::Button> _sendButton;
    engine::Ref<engine::GameObject> _sendTextObject;
    engine::Ref<engine::RectTransform> _loadingImageRect;
    engine::Ref<engine::GameObject> _feedbackCanvas;
    engine::Ref<engine::RectTransform> _feedbackBackgroundRect;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _closeFeedbackCanvas;
    int _rating = 0;
    engine::Tween _spin;
};

}  // namespace game
