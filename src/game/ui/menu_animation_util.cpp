/*
 * Pops dialogs in and out by scaling the background between half and full size, while the canvas
 * is switched on before the growth and off after the shrinking. The overloads taking references
 * check that both objects are alive and tell the caller whether an animation started, which the
 * dialogs use to update their open flags.
 */
#include "game/ui/menu_animation_util.h"

#include "engine/tween/tweens.h"

namespace game {

void MenuAnimationUtil::AnimateGameMenuIn(engine::RectTransform& background,
                                          engine::GameObject& canvas) {
    engine::Transform& t = background.transform();
    // The scale is set before the canvas is shown, so the background never flashes at full size.
    t.setLocalScale(engine::Vec3(kSmallScale));
    canvas.SetActive(true);
    engine::Tweens::Get()
        .Scale(t, engine::Vec3(1), kDuration)
        .SetEase(engine::Ease::OutBack)
        .SetRealTime();
}

void MenuAnimationUtil::AnimateGameMenuOut(engine::RectTransform& background,
                                           engine::GameObject& canvas) {
    // The callback runs 0.125 s later, when the canvas may have been destroyed, so it holds a
    // checked reference, not a raw pointer.
    engine::Ref<engine::GameObject> target(&canvas);
    engine::Tweens::Get()
        .Scale(background.transform(), engine::Vec3(kSmallScale), kDuration)
        .SetEase(engine::Ease::InBack)
        .SetRealTime()
        .OnComplete([target] {
            if (engine::GameObject* c = target.get()) c->SetActive(false);
        });
}

bool MenuAnimationUtil::AnimateGameMenuIn(const engine::Ref<engine::RectTransform>& background,
                                          const engine::Ref<engine::GameObject>& canvas) {
    // Both are tested before being dereferenced; false means that nothing was changed.
    if (!background || !canvas) return false;
    AnimateGameMenuIn(*background, *canvas);
    return true;
}

bool MenuAnimationUtil::AnimateGameMenuOut(const engine::Ref<engine::RectTransform>& background,
                                           const engine::Ref<engine::GameObject>& canvas) {
    if (!background || !canvas) return false;
    AnimateGameMenuOut(*background, *canvas);
    return true;
}

}  // namespace game
