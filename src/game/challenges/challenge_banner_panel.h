#pragma once
// The completion banner as the player sees it: an overlay canvas with a panel that slides down
// from above the screen and back, carrying the headline and the challenge's name. Sits on the
// banner's object, which lives for the whole run with the banner manager.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/challenges/challenge_banner_view.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChallengeBannerPanel : public engine::Behaviour, public ChallengeBannerView {
public:
    // The banner's own objects: its canvas, its panel and the panel's two labels.
    ChallengeBannerPanel(engine::GameObject* canvas, engine::RectTransform* panel,
                         engine::Text* challengeNameText, engine::Text* unlockedText);

    void SetCanvasVisible(bool visible) override;
    void SetTexts(std::string_view challengeNameText, std::string_view unlockedText) override;
    // Real time, eased out, not snapped to whole pixels.
    void MovePanelTo(float y, float seconds) override;

private:
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::Text> _challengeNameText;
    engine::Ref<engine::Text> _unlockedText;
};

}  // namespace game
