// The challenges and character areas: their headlines; the challenge list and the shape and
// colour pickers are built into them by their own builders.
#include "engine/ui/rect_transform.h"
#include "game/scenes/menu_areas.h"

namespace game {

void BuildChallengesArea(engine::RectTransform& area) {
    AreaTitle(area, "Challenges");
}

void BuildCharacterArea(engine::RectTransform& area) {
    AreaTitle(area, "Character");
}

}  // namespace game
