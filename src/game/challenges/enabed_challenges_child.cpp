/*
 * Each enable puts the content back at (0, 0), if there is one.
 */
#include "game/challenges/enabed_challenges_child.h"

#include "engine/ui/rect_transform.h"

namespace game {

void EnabedChallengesChild::OnEnable() {
    if (_content) _content->setAnchoredPosition({0, 0});
}

}  // namespace game
