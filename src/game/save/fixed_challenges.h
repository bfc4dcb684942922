#pragma once
// The challenge indices bound to the game's counters, with their targets.
#include <array>
#include <cstdint>
#include <span>

#include "engine/storage/json_field.h"
#include "game/common/types.h"
#include "game/save/challenges_data.h"

namespace game {

struct FixedChallenge {
    std::int32_t index;
    ChallengeType type;
    std::int32_t target;  // counter value that completes it (1 for the crash challenge)
};

class FixedChallenges {
public:
    // Number of definitions the table needs (indices 0..18).
    static constexpr std::int32_t kMinimumCount = 19;
    static constexpr std::int32_t kCrashChallenge = 14;
    // Failed attempts from this progress (and below 100) complete the crash challenge.
    static constexpr std::int32_t kCrashProgress = 85;

    // The counter-bound rows of one type, in report order.
    static std::span<const FixedChallenge> OfType(ChallengeType type);
    // truncate(counter / target * 100) in 32-bit floats.
    static std::int32_t Progress(std::int32_t counter, std::int32_t target);
    // Throws engine::JsonError (on `json`, the challenges array) when the definitions are too few
    // or a fixed index has another type.
    static void Validate(const ChallengesData& data, const engine::JsonField& json);
};

}  // namespace game
