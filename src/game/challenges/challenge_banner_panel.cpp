/*
 * Carries out the banner's visual commands on scene objects: toggling the canvas, filling the
 * labels and sliding the panel. Each object is held through a Ref that is resolved at the moment
 * of use, and a null result skips the update of that object alone.
 */
#include "game/challenges/challenge_banner_panel.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

ChallengeBannerPanel::ChallengeBannerPanel(engine::GameObject* canvas, engine::RectTransform* panel,
                                           engine::Text* challengeNameText,
                                           engine::Text* unlockedText)
    : _canvas(canvas),
      _panel(panel),
      _challengeNameText(challengeNameText),
      _unlockedText(unlockedText) {}

void ChallengeBannerPanel::SetCanvasVisible(bool visible) {
    if (engine::GameObject* canvas = _canvas.get()) canvas->SetActive(visible);
}

void ChallengeBannerPanel::SetTexts(std::string_view challengeNameText,
                                    std::string_view unlockedText) {
    if (engine::Text* t = _challengeNameText.get()) t->setText(std::string(challengeNameText));
    if (engine::Text* t = _unlockedText.get()) t->setText(std::string(unlockedText));
}

void ChallengeBannerPanel::MovePanelTo(float y, float seconds) {
    engine::RectTransform* panel = _panel.get();
    if (!panel) return;
    // Only the y component is animated. Real time keeps the slide in step with the manager's
    // waits, which also count real seconds.
    engine::Tweens::Get()
        .ToAxis(*panel, &engine::RectTransform::anchoredPosition,
                &engine::RectTransform::setAnchoredPosition, 1, y, seconds)
        .SetRealTime();
}

}  // namespace game
