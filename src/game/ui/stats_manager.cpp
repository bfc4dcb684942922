/*
 * Reads four saved totals and writes them to their labels each time the object is enabled, so the
 * numbers are refreshed whenever it is shown again.
 */
#include "game/ui/stats_manager.h"

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"

namespace game {

StatsManager::StatsManager(engine::Text* totalJumpsValue, engine::Text* totalAttemptsValue,
                           engine::Text* collectedStarsValue, engine::Text* completedLevelsValue)
    : _totalJumpsValue(totalJumpsValue),
      _totalAttemptsValue(totalAttemptsValue),
      _collectedStarsValue(collectedStarsValue),
      _completedLevelsValue(completedLevelsValue) {}

void StatsManager::OnEnable() {
    UpdateUIElements();
}

// The order of this tuple is a contract: UpdateUIElements unpacks it by position, and as all four
// are ints a swap would compile and show wrong totals.
std::tuple<int, int, int, int> StatsManager::GetStatsData() const {
    auto load = [](const FixedKey& key) { return SaveSystem::LoadValueOr(key, 0); };
    return {load(keys::kTotalJumps), load(keys::kTotalAttempts), load(keys::kTotalCoins),
            load(keys::kCompletedLevels)};
}

void StatsManager::UpdateUIElements() {
    const auto [jumps, attempts, coins, levels] = GetStatsData();
    // A missing label is skipped, and the others are still filled.
    auto show = [](const engine::Ref<engine::Text>& label, int value) {
        if (engine::Text* t = label.get()) t->setText(fmt::format("{}", value));
    };
    show(_totalJumpsValue, jumps);
    show(_totalAttemptsValue, attempts);
    show(_collectedStarsValue, coins);
    show(_completedLevelsValue, levels);
}

}  // namespace game
