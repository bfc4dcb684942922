#pragma once
// On the challenges area: every time the area is shown the list opens scrolled to its start.
#include "game/ui/enabled_ui_parent.h"

namespace engine {
class RectTransform;
}

namespace game {

class EnabedChallengesChild : public EnabledUIParent {
public:
    // `content` is the list's scrolling content (menu scene object).
    explicit EnabedChallengesChild(engine::RectTransform* content) : _content(content) {}

    void OnEnable() override;

private:
    engine::RectTransform* _content;
};

}  // namespace game
