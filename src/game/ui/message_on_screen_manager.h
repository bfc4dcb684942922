#pragma once
// The toast: a short status line that fades in near the bottom of the screen while it rises a
// little, then fades out, 1.5 s of real time in all (so it also plays while the game is paused).
// Lives for the whole run; a change of scene hides a toast that is showing.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/singleton.h"
#include "engine/core/subscription.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MessageOnScreenManager : public engine::Behaviour,
                               public engine::Singleton<MessageOnScreenManager> {
public:
    static constexpr float _startingYPosition = -380;
    static constexpr float _endingYPosition = -325;

    // The toast's canvas (a child of this object's tree), its background rectangle and image and
    // its label; not owned. A null canvas makes every toast a no-op apart from its text.
    MessageOnScreenManager(engine::GameObject* messageOnScreenCanvas,
                           engine::RectTransform* messageBackgroundRect,
                           engine::Image* messageBackgroundImage, engine::Text* textMessage);

    // Shows `message`. While a toast is showing only its text changes: the running toast is not
    // restarted.
    void ChangeTextMessage(const std::string& message);
    // Shows the canvas and starts the toast, unless it is missing or already showing.
    void ActivateTextOnScreenCanvas();
    // Fade in while rising, then fade out and hide.
    void StartAnimatingTextBackground();
    // Fades the label and the background to `endValue` alpha over `duration` real seconds;
    // returns the background's fade (none without a background image).
    engine::Tween FadeTextMessageInOrOut(float endValue, float duration);
    // Hides a showing toast at once.
    void DeactivateTextOnScreenCanvas();
    // Puts the background back at its starting height and stops its animations.
    void StopAnimatingTextBackground();

    bool isShowing() const;

    // Registers itself (or removes a later copy's object), survives scene loads, hides the canvas.
    void Awake() override;

private:
    engine::Ref<engine::GameObject> _messageOnScreenCanvas;
    engine::Ref<engine::RectTransform> _messageBackgroundRect;
    engine::Ref<engine::Image> _messageBackgroundImage;
    engine::Ref<engine::Text> _textMessage;
    engine::TweenSequence _sequence;
    engine::Subscription _sceneSubscription;
};

}  // namespace game
