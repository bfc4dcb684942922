/*
 * Ties certain challenge positions to game counters, turns a counter into a percentage and checks
 * loaded definitions against the table. Rows are grouped by type, so OfType hands out one group
 * without searching. Validate walks the same groups, so a row added to one of them is checked too.
 */
#include "game/save/fixed_challenges.h"

#include <string>

namespace game {

namespace {

// Each row is index, type, target: the first says that 2 coins complete challenge 3. Indices need
// not be consecutive, as 17 shows.
constexpr FixedChallenge kCoin[] = {{3, ChallengeType::Coin, 2},
                                    {4, ChallengeType::Coin, 5},
                                    {5, ChallengeType::Coin, 9},
                                    {17, ChallengeType::Coin, 15}};
constexpr FixedChallenge kJump[] = {{6, ChallengeType::Jump, 1000},
                                    {7, ChallengeType::Jump, 10000},
                                    {8, ChallengeType::Jump, 20000},
                                    {9, ChallengeType::Jump, 50000}};
constexpr FixedChallenge kAttempts[] = {{10, ChallengeType::Attempts, 250},
                                        {11, ChallengeType::Attempts, 2000},
                                        {12, ChallengeType::Attempts, 15000}};
constexpr FixedChallenge kCompleted[] = {{13, ChallengeType::Completed, 3},
                                         {18, ChallengeType::Completed, 5}};
constexpr FixedChallenge kCrash[] = {{FixedChallenges::kCrashChallenge, ChallengeType::Crash, 1}};

}  // namespace

// The spans view constant arrays that live for the whole run, so callers may keep them. Level has
// no counter and yields an empty span.
std::span<const FixedChallenge> FixedChallenges::OfType(ChallengeType type) {
    switch (type) {
        case ChallengeType::Coin:
            return kCoin;
        case ChallengeType::Jump:
            return kJump;
        case ChallengeType::Attempts:
            return kAttempts;
        case ChallengeType::Completed:
            return kCompleted;
        case ChallengeType::Crash:
            return kCrash;
        case ChallengeType::Level:
            break;
    }
    return {};
}

// The result is not capped: Progress(5, 2) is 250. The target must not be zero; those in the table
// are all at least 1.
std::int32_t FixedChallenges::Progress(std::int32_t counter, std::int32_t target) {
    // Dividing as floats keeps the fraction, and the cast below cuts it off: 249 of 250 is 99.6
    // and gives 99, so 100 is not reported early. The limit tested next is the largest float below
    // 2^31.
    const float progress = static_cast<float>(counter) / static_cast<float>(target) * 100.0f;
    // Counters only grow, but a huge one must not overflow the conversion.
    if (progress >= 2147483520.0f) return INT32_MAX;
    return static_cast<std::int32_t>(progress);
}

void FixedChallenges::Validate(const ChallengesData& data, const engine::JsonField& json) {
    // This must come first: the highest index in the rows is 18, so 19 entries keep the lookups
    // below in bounds.
    if (static_cast<std::int32_t>(data.challenges.size()) < kMinimumCount)
        json.Fail("expected at least " + std::to_string(kMinimumCount) + " challenges, found " +
                  std::to_string(data.challenges.size()));
    // The fields run parallel to data.challenges, so a mismatch is reported on the very entry that
    // has the wrong type.
    const std::vector<engine::JsonField> items = json.Items();
    for (ChallengeType type : {ChallengeType::Coin, ChallengeType::Jump, ChallengeType::Attempts,
                               ChallengeType::Completed, ChallengeType::Crash})
        for (const FixedChallenge& fixed : OfType(type))
            if (data.challenges[static_cast<std::size_t>(fixed.index)].challengeType != type)
                items[static_cast<std::size_t>(fixed.index)]["challengeType"].Fail(
                    "expected " + std::string(ChallengeTypeName(type)) +
                    " (this index is bound to that counter)");
}

}  // namespace game
