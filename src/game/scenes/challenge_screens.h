#pragma once
// The two challenge screens: the list in the menu's challenges area and the completion banner
// that lives for the whole run above every scene.
#include "engine/core/game_object.h"

namespace engine {
class RectTransform;
}

namespace game {

class ChallengeBannerPanel;
struct GameData;

// Above the menu's dialogs, below the loading screen.
inline constexpr int kChallengeBannerOrder = 90;

// Fills `area` below its headline with the scrolling list and puts the list's managers on it.
void BuildChallengeList(engine::RectTransform& area, const GameData& data);
// The banner's canvas, hidden, under `owner` (the object of the banner manager).
ChallengeBannerPanel& BuildChallengeBanner(engine::GameObject& owner);

}  // namespace game
