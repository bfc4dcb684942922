#pragma once
// The game's counters (attempts, jumps, coins, levels) are saved as 32-bit integers: at the top
// they stay there instead of wrapping round to negative numbers, which the saves would read back
// as 1.
#include <cstdint>
#include <limits>

namespace game {

class SaturatingCounter {
public:
    // counter + amount, held within the 32-bit range.
    static constexpr std::int32_t Add(std::int32_t counter, std::int32_t amount) {
        const std::int64_t sum = std::int64_t{counter} + amount;
        if (sum > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
        if (sum < std::numeric_limits<std::int32_t>::min())
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(sum);
    }
};

}  // namespace game
