/*
 * Holds the touched status of three coins by index during an attempt and acts on the coins when
 * the attempt ends, restarts or is restored. Awake fixes which child fills which slot, and the
 * later loops skip a slot left empty. A win has to call SaveCoinStatuses before
 * ResetAllCoinsStatus, because the reset overwrites the statuses that the save hands out.
 */
#include "game/progress/list_of_coins_in_level.h"

#include "engine/core/log.h"
#include "game/progress/coin_manager.h"

namespace game {

void ListOfCoinsInLevel::Awake() {
    _playState.Register(*this);
    RegisterInstance(*this);
    _coinsInLevel.fill(nullptr);
    _coinCollectedStatus.fill(0);
    if (gameObject().childCount() != kCoinCount)
        engine::Log::Error("coin list \"{}\" has {} children; a level has {} coins",
                           gameObject().name(), gameObject().childCount(), kCoinCount);
    // Two children leave slot 2 empty; with five, children 3 and 4 are ignored.
    const int n = std::min(gameObject().childCount(), kCoinCount);
    for (int i = 0; i < n; ++i) {
        CoinManager* coin = gameObject().child(i).GetComponent<CoinManager>();
        if (!coin || coin->Index() != i) {
            // Statuses are kept by index and saved by child position: a mismatch would save one
            // coin's state under another's key.
            engine::Log::Error("coin list \"{}\": child {} is not coin {}; it is left out",
                               gameObject().name(), i, i);
            continue;
        }
        _coinsInLevel[static_cast<std::size_t>(i)] = coin;
    }
}

CoinManager* ListOfCoinsInLevel::Coin(int index) const {
    if (index < 0 || index >= kCoinCount) return nullptr;
    return _coinsInLevel[static_cast<std::size_t>(index)];
}

std::int32_t ListOfCoinsInLevel::CoinStatus(int index) const {
    if (index < 0 || index >= kCoinCount) return 0;
    return _coinCollectedStatus[static_cast<std::size_t>(index)];
}

void ListOfCoinsInLevel::SetCoinStatus(int coinIndex, std::int32_t status) {
    if (coinIndex < 0 || coinIndex >= kCoinCount) {
        engine::Log::Error("no coin {} in the coin list", coinIndex);
        return;
    }
    _coinCollectedStatus[static_cast<std::size_t>(coinIndex)] = status;
}

void ListOfCoinsInLevel::SaveCoinStatuses() {
    for (std::size_t i = 0; i < _coinsInLevel.size(); ++i)
        if (CoinManager* coin = _coinsInLevel[i]) coin->SetCoinToCollected(_coinCollectedStatus[i]);
}

void ListOfCoinsInLevel::TryChangeCoinsBehavior() {
    for (CoinManager* coin : _coinsInLevel)
        if (coin) coin->TryToChangeCoinBehavior(_whiteCoinController);
}

void ListOfCoinsInLevel::ResetAllCoinsStatus(std::int32_t status) {
    _coinCollectedStatus.fill(status);
}

void ListOfCoinsInLevel::ResetAllCoinsBehavior() {
    for (CoinManager* coin : _coinsInLevel) {
        if (!coin) continue;
        // A collected coin has switched its own object off, so resetting its state alone would
        // leave it hidden.
        coin->gameObject().SetActive(true);
        coin->ResetCoinBehavior();
    }
}

void ListOfCoinsInLevel::CaptureState(engine::SnapshotWriter& out) const {
    out.Put(_coinCollectedStatus);
}

void ListOfCoinsInLevel::RestoreState(engine::SnapshotReader& in) {
    // Read into a local first, so a failed read leaves both coins and statuses as they were.
    const auto statuses = in.Get<std::array<std::int32_t, kCoinCount>>();
    if (in.failed()) return;
    // A coin taken since comes back as it was before it was touched.
    for (std::size_t i = 0; i < _coinsInLevel.size(); ++i) {
        CoinManager* coin = _coinsInLevel[i];
        // Only coins untouched in the snapshot but touched now are put back. With {1,0,0} stored
        // and {1,1,0} current, coin 1 returns, while coin 0 stays taken.
        if (!coin || statuses[i] != 0 || _coinCollectedStatus[i] == 0) continue;
        coin->gameObject().SetActive(true);
        coin->ResetCoinBehavior();
    }
    // Assigned last, since the loop above still needs the statuses from before the restore.
    _coinCollectedStatus = statuses;
}

}  // namespace game
