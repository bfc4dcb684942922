#pragma once
// A continue button that pulses while it is shown, with an arrow inside it sliding back and
// forth, on real time.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"

namespace engine {
class RectTransform;
}

namespace game {

class ContinueButtonAnimation : public engine::Behaviour {
public:
    static constexpr float kPunchSeconds = 1;
    static constexpr float kSlideSeconds = 0.5f;

    // The button and its arrow (menu scene, not owned); the arrow slides between the two
    // anchored x positions; the button swells by `buttonPunchScale` once a second.
    ContinueButtonAnimation(engine::RectTransform* continueButtonRect,
                            engine::RectTransform* arrowImageRect, float xStartingPoint,
                            float xEndingPoint, engine::Vec3 buttonPunchScale);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::RectTransform> m_continueButtonRect;
    engine::Ref<engine::RectTransform> m_arrowImageRect;
    float xStartingPoint;
    float xEndingPoint;
    engine::Vec3 buttonPunchScale;
    engine::Tween m_punch;
    engine::TweenSequence m_animationSequence;
};

}  // namespace game
