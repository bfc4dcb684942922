/*
 * Keeps one attempt's count of newly touched coins and includes it in snapshots, so a restored run
 * resumes with the count it had.
 */
#include "game/progress/coin_tracker.h"

namespace game {

void CoinTracker::Awake() {
    _playState.Register(*this);
    RegisterInstance(*this);
    _coin = 0;
}

void CoinTracker::IncrementCoins(bool isCoinAlreadyCollected) {
    if (!isCoinAlreadyCollected) _coin += 1;
}

void CoinTracker::CaptureState(engine::SnapshotWriter& out) const {
    out.Put(_coin);
}

void CoinTracker::RestoreState(engine::SnapshotReader& in) {
    in.Get(_coin);
}

}  // namespace game
