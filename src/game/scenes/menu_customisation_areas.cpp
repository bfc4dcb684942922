// The challenges and character areas: their headlines over the challenge list and over the shape
// and colour pickers.
#include "engine/ui/rect_transform.h"
#include "game/scenes/challenge_screens.h"
#include "game/scenes/menu_areas.h"

namespace game {

void BuildChallengesArea(engine::RectTransform& area, const GameData& data) {
    AreaTitle(area, "Challenges");
    BuildChallengeList(area, data);
}

CharacterPickers BuildCharacterArea(engine::RectTransform& area, GameData& data) {
    AreaTitle(area, "Character");
    return BuildCharacterPickers(area, data);
}

}  // namespace game
