/*
 * Shows a short text toast that rises, fades out and hides itself, on an object that survives
 * scene loads. ChangeTextMessage sets the text and starts the toast; the rise's completion starts
 * the fade-out, whose completion deactivates the canvas. The canvas's active state doubles as the
 * "toast running" flag, so both showing and hiding check it first. A scene change cuts the toast
 * short through the same deactivation.
 */
#include "game/ui/message_on_screen_manager.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

namespace {
constexpr float kPlaceSeconds = 0.01f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kRiseSeconds = 1;

// Axis 1 is y, so the horizontal position is left alone.
engine::Tween MoveY(engine::RectTransform& rect, float y, float seconds) {
    return engine::Tweens::Get()
        .ToAxis(rect, &engine::RectTransform::anchoredPosition,
                &engine::RectTransform::setAnchoredPosition, 1, y, seconds)
        .SetRealTime();
}
}  // namespace

MessageOnScreenManager::MessageOnScreenManager(engine::GameObject* messageOnScreenCanvas,
                                               engine::RectTransform* messageBackgroundRect,
                                               engine::Image* messageBackgroundImage,
                                               engine::Text* textMessage)
    : _messageOnScreenCanvas(messageOnScreenCanvas),
      _messageBackgroundRect(messageBackgroundRect),
      _messageBackgroundImage(messageBackgroundImage),
      _textMessage(textMessage) {}

void MessageOnScreenManager::Awake() {
    // A duplicate must not go on to persist or subscribe to scene changes.
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
    if (engine::GameObject* canvas = _messageOnScreenCanvas.get()) canvas->SetActive(false);
    // The object outlives the scene, so without this a toast would carry on into the next one.
    _sceneSubscription = {engine::SceneManager::activeSceneChanged,
                          [this](engine::Scene, engine::Scene) { DeactivateTextOnScreenCanvas(); }};
}

bool MessageOnScreenManager::isShowing() const {
    const engine::GameObject* canvas = _messageOnScreenCanvas.get();
    return canvas && canvas->activeSelf();
}

void MessageOnScreenManager::ChangeTextMessage(const std::string& message) {
    // The text changes even while a toast is up, but its timing does not restart: a message
    // arriving 0.8 s into the rise gets the remaining 0.2 s plus the fade-out.
    if (engine::Text* text = _textMessage.get()) text->setText(message);
    ActivateTextOnScreenCanvas();
}

void MessageOnScreenManager::ActivateTextOnScreenCanvas() {
    engine::GameObject* canvas = _messageOnScreenCanvas.get();
    // An active canvas means a toast is already running, and a second set of tweens would compete
    // with it.
    if (!canvas || canvas->activeSelf()) return;
    if (engine::RectTransform* rect = _messageBackgroundRect.get())
        MoveY(*rect, _startingYPosition, kPlaceSeconds);
    canvas->SetActive(true);
    StartAnimatingTextBackground();
}

void MessageOnScreenManager::StartAnimatingTextBackground() {
    engine::RectTransform* rect = _messageBackgroundRect.get();
    if (!rect) return;
    engine::Tweens& tweens = engine::Tweens::Get();
    _sequence = tweens.Sequence().SetRealTime();
    // The fade-in is not appended to the sequence but runs beside it, covering the first half of
    // the one-second rise. With the 0.5 s fade-out a toast lasts about 1.5 s.
    FadeTextMessageInOrOut(1, kFadeSeconds);
    engine::Tween rise = MoveY(*rect, _endingYPosition, kRiseSeconds)
                             .SetEase(engine::Ease::Linear)
                             .OnComplete([this] {
                                 // The background's fade ends the toast.
                                 const engine::Tween fade = FadeTextMessageInOrOut(0, kFadeSeconds);
                                 // Without a background image the returned tween is empty and
                                 // would never complete. Hiding at once keeps the canvas from
                                 // staying active, which would block every later toast from
                                 // starting.
                                 if (fade.IsActive())
                                     fade.OnComplete([this] { DeactivateTextOnScreenCanvas(); });
                                 else
                                     DeactivateTextOnScreenCanvas();
                             });
    // Holding the rise in _sequence lets StopAnimatingTextBackground cancel it together with its
    // callback.
    _sequence.Append(rise);
}

// Fades text and background together but returns only the background's tween, empty if there is no
// image. The text's fade has no handle and can be stopped only through its target.
engine::Tween MessageOnScreenManager::FadeTextMessageInOrOut(float endValue, float duration) {
    engine::Tweens& tweens = engine::Tweens::Get();
    if (engine::Text* text = _textMessage.get())
        tweens.FadeAlpha(*text, &engine::Text::color, &engine::Text::setColor, endValue, duration)
            .SetRealTime();
    engine::Image* image = _messageBackgroundImage.get();
    if (!image) return {};
    return tweens
        .FadeAlpha(*image, &engine::Image::color, &engine::Image::setColor, endValue, duration)
        .SetRealTime();
}

void MessageOnScreenManager::DeactivateTextOnScreenCanvas() {
    engine::GameObject* canvas = _messageOnScreenCanvas.get();
    // Makes repeated calls harmless, such as a scene change with no toast up.
    if (!canvas || !canvas->activeSelf()) return;
    StopAnimatingTextBackground();
    canvas->SetActive(false);
}

void MessageOnScreenManager::StopAnimatingTextBackground() {
    engine::Tweens& tweens = engine::Tweens::Get();
    // A toast cut short must not fade or hide the next one from its old callbacks, and the next
    // one fades in from nothing.
    _sequence.Kill();
    if (engine::Text* text = _textMessage.get()) {
        // The fades are not part of the sequence, so they are killed by target, and before the
        // alpha is set, or a running fade would overwrite the 0.
        tweens.KillTweensOf(*text);
        text->setAlpha(0);
    }
    if (engine::Image* image = _messageBackgroundImage.get()) {
        tweens.KillTweensOf(*image);
        image->setAlpha(0);
    }
    engine::RectTransform* rect = _messageBackgroundRect.get();
    if (!rect) return;
    // The completion callback checks this reference, as the rect may be gone by the time it runs.
    engine::Ref<engine::RectTransform> target(rect);
    MoveY(*rect, _startingYPosition, 0).OnComplete([target] {
        if (engine::RectTransform* r = target.get()) engine::Tweens::Get().KillTweensOf(*r);
    });
}

}  // namespace game
