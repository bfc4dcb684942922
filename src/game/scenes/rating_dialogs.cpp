/*
 * Builds three dialogs (a row of stars, a feedback form and a store question) as canvases under
 * one root, and gathers pointers to their parts in a single SceneRefs value. The presenter is made
 * from that value, the model from the presenter, and the presenter is then given the model. The
 * root stays switched off until those links exist, so a new widget has to be stored in the
 * references before the presenter is added.
 */
#include "game/scenes/rating_dialogs.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/widgets.h"
#include "game/services/in_app_review_model.h"
#include "game/services/in_app_review_presenter.h"
#include "game/ui/dialog_visibility.h"

namespace game {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::ShapeKind;
using engine::TextAnchor;

namespace {

constexpr int kStars = 5;

// A dialog canvas of the root, hidden, naming itself to whoever follows the dialogs.
GameObject& DialogCanvas(GameObject& root, const char* name, const char* shownAs) {
    // The three canvases share one sorting order, so the order alone does not put one dialog above
    // another.
    GameObject& canvas = MakeCanvasUnder(root, name, kRatingDialogOrder).gameObject();
    canvas.AddComponent<DialogVisibility>(shownAs);
    return canvas;
}

// The round close button at a panel's top-right corner.
engine::Button& CloseButton(RectTransform& panel) {
    // Anchored to the corner itself, so the same offset fits the 1000 x 460 panel and the 1100 x
    // 720 one.
    RectTransform& rt =
        Rect(panel.gameObject(), "Rating Close Button", {1, 1}, {-20, -20}, {90, 90});
    return MakeButton(rt, "X", kBack, 44);
}

// A five-pointed star outline of triangles, for the rating buttons.
void Star(GameObject& parent, Color color) {
    for (int k = 0; k < 5; ++k) {
        // Each ray is pushed 20 units out from the centre and turned by the same angle, so it
        // keeps pointing outward. For k = 1 the angle is 72 degrees and the place about (-19.0,
        // 6.2).
        RectTransform& ray = Rect(parent, "Ray", {0.5f, 0.5f}, {0, 0}, {34, 70});
        const float a = static_cast<float>(k) * 72.0f;
        const float r = a * 3.14159265f / 180.0f;
        ray.setAnchoredPosition({-20 * std::sin(r), 20 * std::cos(r)});
        ray.transform().setLocalEulerAngles({0, 0, a});
        Decoration(ray, color, ShapeKind::Triangle);
    }
    Decoration(Rect(parent, "Core", {0.5f, 0.5f}, {0, 0}, {44, 44}), color, ShapeKind::Circle);
}

}  // namespace

// Each call makes a new root. The run gets one because BuildPersistentObjects reaches this code
// only while RemoteConfigManager has no instance. The root holds the returned model.
InAppReviewModel& BuildRatingDialogs() {
    GameObject& root = GameObject::Create("InAppReview");
    root.SetActive(false);
    InAppReviewPresenter::SceneRefs r;

    // The star dialog.
    GameObject& stars = DialogCanvas(root, "Rate Us Canvas", "rate-us");
    RectTransform& starPanel = Dialog(stars, "Rate Us Panel", {1000, 460});
    Title(starPanel, "Enjoying Formrun?");
    Label(Row(starPanel.gameObject(), "Question", 170, {900, 70}), "Tap a star to rate the game",
          44, kSoftWhite);
    RectTransform& row = Row(starPanel.gameObject(), "Stars", 320, {850, 150});
    for (int i = 0; i < kStars; ++i) {
        // Offsets run 10, 180, 350, 520, 690: buttons 150 wide with gaps of 20, taking 830 of the
        // row's 850. A sixth would start at 860, past the row's end, so kStars cannot grow without
        // new sizes here.
        RectTransform& b = Rect(row.gameObject(), "Rating Button", {0, 0.5f},
                                {static_cast<float>(i) * 170 + 10, 0}, {150, 150});
        Fill(b, kClear);
        // Pushed from left to right, so a button's index is its star's number less one.
        r.arrayOfRatingButtons.push_back(&b.gameObject().AddComponent<engine::Button>());
        Star(b.gameObject(), kGold);
    }
    r.inAppReviewCanvas = &stars;
    r.inAppReviewBackgroundRect = &starPanel;
    r.closeInAppReviewButton = &CloseButton(starPanel);

    // The feedback form.
    GameObject& form = DialogCanvas(root, "How To Improve Canvas", "feedback");
    RectTransform& formPanel = Dialog(form, "How To Improve Panel", {1100, 720});
    r.howToImproveCanvasGroup = &formPanel.gameObject().AddComponent<engine::CanvasGroup>();
    Title(formPanel, "How can we do better?");
    RectTransform& box = Row(formPanel.gameObject(), "Feedback Input Field", 340, {960, 300});
    Fill(box, kWell);
    engine::Text& typed =
        Label(Stretched(box.gameObject(), "Text", 24), "", 40, kWhite, TextAnchor::UpperLeft);
    engine::Text& hint =
        Label(Stretched(box.gameObject(), "Placeholder", 24), "Tell us what to improve...", 40,
              Color::Hex(0x8091b0), TextAnchor::UpperLeft);
    r.feedbackInputField =
        &box.gameObject().AddComponent<engine::InputField>(&typed, &hint, kFeedbackLimit);
    RectTransform& send = Row(formPanel.gameObject(), "Send Button", 600, {360, kTouch});
    r.sendButton = &MakeButton(send, "Send", kGo);
    // Taken before the spinner is added below, while the button holds just what MakeButton gave
    // it. Adding another child earlier could change which object index 0 names.
    r.sendTextObject = &send.gameObject().child(0);
    RectTransform& spinner =
        Rect(send.gameObject(), "Loading Image", {0.5f, 0.5f}, {0, 0}, {70, 70});
    for (int i = 0; i < 6; ++i) {
        // 1.0472 radians is 60 degrees, so six dots close a circle of radius 26. Their opacity
        // climbs from 0.3 for the first through 0.44 to 1.0 for the last.
        const float a = static_cast<float>(i) * 1.0472f;
        Decoration(Rect(spinner.gameObject(), "Dot", {0.5f, 0.5f},
                        {26 * std::cos(a), 26 * std::sin(a)}, {16, 16}),
                   Color::Hex(0xffffff, 0.3f + 0.7f * static_cast<float>(i) / 5),
                   ShapeKind::Circle);
    }
    r.loadingImageRect = &spinner;
    r.howToImproveCanvas = &form;
    r.howToImproveBackgroundRect = &formPanel;
    r.closeHowToImproveButton = &CloseButton(formPanel);

    // The platform prompt.
    GameObject& prompt = DialogCanvas(root, "Feedback Canvas", "rate-prompt");
    RectTransform& promptPanel = Dialog(prompt, "Feedback Panel", {1000, 520});
    Title(promptPanel, "Enjoying Formrun?");
    Label(Row(promptPanel.gameObject(), "Question", 220, {880, 140}),
          "Would you rate it in the store? It helps a lot.", 44, kSoftWhite);
    r.cancelButton =
        &MakeButton(At(promptPanel.gameObject(), "Rate Cancel Button", {-200, 420}, {340, kTouch}),
                    "Not now", kBack);
    r.okButton = &MakeButton(
        At(promptPanel.gameObject(), "Rate Ok Button", {200, 420}, {340, kTouch}), "Rate", kGo);
    // The feedback members of the references hold this store question; the form with the text box
    // is in the howToImprove members.
    r.feedbackCanvas = &prompt;
    r.feedbackBackgroundRect = &promptPanel;
    r.closeFeedbackCanvas = &CloseButton(promptPanel);

    auto& presenter = root.AddComponent<InAppReviewPresenter>(r);
    auto& model = root.AddComponent<InAppReviewModel>(&presenter);
    // Presenter and model refer to each other, so one link can be set only after both exist. It
    // has to be in place before the root is switched on.
    presenter.SetInAppReviewModel(&model);
    root.SetActive(true);
    return model;
}

}  // namespace game
