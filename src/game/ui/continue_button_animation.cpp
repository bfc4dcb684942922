/*
 * Runs two endless real-time animations while the behaviour is enabled: a scale punch on the
 * button and a sideways slide of its arrow. OnEnable starts them and keeps their handles, which
 * OnDisable needs to put both back and end them. Either rect may be missing without keeping the
 * other from animating.
 */
#include "game/ui/continue_button_animation.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

ContinueButtonAnimation::ContinueButtonAnimation(engine::RectTransform* continueButtonRect,
                                                 engine::RectTransform* arrowImageRect,
                                                 float xStartingPoint, float xEndingPoint,
                                                 engine::Vec3 buttonPunchScale)
    : m_continueButtonRect(continueButtonRect),
      m_arrowImageRect(arrowImageRect),
      xStartingPoint(xStartingPoint),
      xEndingPoint(xEndingPoint),
      buttonPunchScale(buttonPunchScale) {}

void ContinueButtonAnimation::OnEnable() {
    engine::Tweens& tweens = engine::Tweens::Get();
    if (engine::RectTransform* button = m_continueButtonRect.get()) {
        button->transform().setLocalScale(engine::Vec3(1));
        m_punch = tweens.PunchScale(button->transform(), buttonPunchScale, kPunchSeconds, 0, 0)
                      .SetLoops(-1)
                      .SetRealTime();
    }
    engine::RectTransform* arrow = m_arrowImageRect.get();
    if (!arrow) return;
    // Axis 0 is x, so the arrow's height is left alone.
    auto slide = [&](float x) {
        return tweens
            .ToAxis(*arrow, &engine::RectTransform::anchoredPosition,
                    &engine::RectTransform::setAnchoredPosition, 0, x, kSlideSeconds)
            .SetEase(engine::Ease::Linear);
    };
    m_animationSequence = tweens.Sequence().SetLoops(-1).SetRealTime();
    // One loop is 0.5 s to the starting point and 0.5 s to the ending point, so it keeps step with
    // the one-second punch.
    m_animationSequence.Append(slide(xStartingPoint)).Append(slide(xEndingPoint));
}

void ContinueButtonAnimation::OnDisable() {
    // Rewinding comes before killing, because a killed tween can no longer restore its target.
    m_punch.Rewind();
    m_animationSequence.Rewind();
    m_punch.Kill();
    m_animationSequence.Kill();
}

}  // namespace game
