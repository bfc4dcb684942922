/*
 * Counts coins per attempt, adding one for each touch not flagged as already collected.
 */
#include "game/progress/coin_tracker.h"

namespace game {

void CoinTracker::Awake() {
    RegisterInstance(*this);
    _coin = 0;
}

void CoinTracker::IncrementCoins(bool isCoinAlreadyCollected) {
    if (!isCoinAlreadyCollected) _coin += 1;
}

}  // namespace game
