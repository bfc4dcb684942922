#pragma once
// Counts the coins newly collected in the current attempt (coins kept from an earlier win do not
// count again). The count is what a win adds to the coin totals and how many icons the game-won
// menu pops.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/state/play_state.h"

namespace game {

class CoinTracker : public engine::Behaviour,
                    public engine::Singleton<CoinTracker>,
                    public engine::SnapshotPart {
public:
    std::int32_t CoinsCollected() const { return _coin; }
    // A coin was touched; it counts unless it was collected in an earlier win.
    void IncrementCoins(bool isCoinAlreadyCollected);
    // The count goes back to 0 (every death and restart).
    void ResetCoins() { _coin = 0; }

    // Registers itself unless a live tracker is registered.
    void Awake() override;

    // The coins of this run.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;

private:
    std::int32_t _coin = 0;
    PlayStateRegistration _playState;
};

}  // namespace game
