#pragma once
// The statistics area: the game-wide totals of jumps, attempts, coins and completed levels, read
// from the saves each time the area is shown.
#include <tuple>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {
class Text;
}

namespace game {

class StatsManager : public engine::Behaviour {
public:
    // The area's four value labels (menu scene, not owned).
    StatsManager(engine::Text* totalJumpsValue, engine::Text* totalAttemptsValue,
                 engine::Text* collectedStarsValue, engine::Text* completedLevelsValue);

    void UpdateUIElements();
    // (jumps, attempts, coins, completed levels), 0 where absent.
    std::tuple<int, int, int, int> GetStatsData() const;

    void OnEnable() override;

private:
    engine::Ref<engine::Text> _totalJumpsValue;
    engine::Ref<engine::Text> _totalAttemptsValue;
    engine::Ref<engine::Text> _collectedStarsValue;
    engine::Ref<engine::Text> _completedLevelsValue;
};

}  // namespace game
