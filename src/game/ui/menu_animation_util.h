#pragma once
// The pop-in and pop-out of every dialog of the game. Both run on real time, so a dialog opened
// while the game is paused still animates.
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

class MenuAnimationUtil {
public:
    static constexpr float kSmallScale = 0.5f;
    static constexpr float kDuration = 0.125f;

    // Shrinks `background` to half size, shows `canvas`, then grows the background back to full
    // size with an overshoot. Both must be alive; the animation ends quietly if they go.
    static void AnimateGameMenuIn(engine::RectTransform& background, engine::GameObject& canvas);
    // Shrinks `background` to half size and hides `canvas` when that is done. Neither operation
    // stops an animation already running on the background, so an in and an out started close
    // together both run to their end and the out still hides the canvas.
    static void AnimateGameMenuOut(engine::RectTransform& background, engine::GameObject& canvas);

    // The same on a dialog's references: nothing happens unless both are alive. True when the
    // animation started.
    static bool AnimateGameMenuIn(const engine::Ref<engine::RectTransform>& background,
                                  const engine::Ref<engine::GameObject>& canvas);
    static bool AnimateGameMenuOut(const engine::Ref<engine::RectTransform>& background,
                                   const engine::Ref<engine::GameObject>& canvas);
};

}  // namespace game
