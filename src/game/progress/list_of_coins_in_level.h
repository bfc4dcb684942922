#pragma once
// On a level's coin list (tagged "CoinObject", a direct child of the instantiated level), whose
// three direct children are the coins 0, 1 and 2. Keeps which coins were touched in the current
// attempt and hands the end of an attempt to each coin.
#include <array>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/progress/coin_look_style.h"
#include "game/state/play_state.h"

namespace game {

class CoinManager;

class ListOfCoinsInLevel : public engine::Behaviour,
                           public engine::Singleton<ListOfCoinsInLevel>,
                           public engine::SnapshotPart {
public:
    static constexpr int kCoinCount = 3;

    // `whiteCoinController`: the look of coins collected in an earlier win.
    explicit ListOfCoinsInLevel(CoinLookStyle whiteCoinController)
        : _whiteCoinController(whiteCoinController) {}

    // The coin at child position `index`, or nullptr.
    CoinManager* Coin(int index) const;
    // 1 if coin `index` was touched in the current attempt.
    std::int32_t CoinStatus(int index) const;

    void SetCoinStatus(int coinIndex, std::int32_t status);
    // A won attempt: every coin takes its status of this attempt (a collected coin stays so) and
    // is saved.
    void SaveCoinStatuses();
    // Coins collected in earlier wins take the collected look.
    void TryChangeCoinsBehavior();
    void ResetAllCoinsStatus(std::int32_t status);
    // Switches every coin back on in its place for the next attempt.
    void ResetAllCoinsBehavior();

    // Registers itself unless a live list is registered; takes the coins of children 0, 1, 2.
    void Awake() override;

    // Which coins this run has taken; a coin taken since is put back.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;

private:
    CoinLookStyle _whiteCoinController;
    std::array<CoinManager*, kCoinCount> _coinsInLevel{};
    std::array<std::int32_t, kCoinCount> _coinCollectedStatus{};
    PlayStateRegistration _playState;
};

}  // namespace game
