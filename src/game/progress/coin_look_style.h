#pragma once
// How a coin is drawn: the colours of its rim and face and how fast it turns. A level's coins
// start gold; coins kept from an earlier win are drawn white.
#include "engine/core/math.h"

namespace game {

struct CoinLookStyle {
    engine::Color rim;
    engine::Color face;
    float turnsPerSecond = 0.5f;  // the coin spins about its vertical axis

    friend bool operator==(const CoinLookStyle&, const CoinLookStyle&) = default;
};

// A coin still to be collected.
inline constexpr CoinLookStyle kGoldCoinLook{
    {1.0f, 0.84f, 0.1f, 1.0f}, {0.95f, 0.6f, 0.05f, 1.0f}, 0.5f};
// A coin collected in an earlier win: pale and turning more slowly.
inline constexpr CoinLookStyle kWhiteCoinLook{
    {0.95f, 0.96f, 1.0f, 1.0f}, {0.72f, 0.75f, 0.8f, 1.0f}, 0.3f};

}  // namespace game
