#pragma once
// One strategy's depth-first search over the finger's changes (level_solver.h says how it
// searches), run in the process whose game has just entered the level. It forks copies of the
// process for its tries; they share one `Shared` block, mapped before the first fork.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "app/formrun_solve/level_solver.h"

namespace formrun {

class BranchSearch {
public:
    // What the copies of one search share: the count of branch points, the play states met and how
    // often each frame was the failure of a branch point.
    struct Shared {
        static constexpr std::size_t kSlots = std::size_t{1} << 22;
        static constexpr int kProbes = 64;
        static constexpr std::size_t kFrames = 60 * 600 + 1;
        std::atomic<std::uint64_t> states{0};
        std::atomic<std::uint64_t> furthest{0};  // the latest frame a failure came at
        std::atomic<std::uint64_t> seen[kSlots];
        std::atomic<std::uint32_t> failedAt[kFrames];

        // Counts one more branch point failing at `frame`; false once `limit` of them did.
        bool FailureStillOpen(std::uint64_t frame, std::uint32_t limit) {
            return frame >= kFrames ||
                   failedAt[frame].fetch_add(1, std::memory_order_relaxed) < limit;
        }

        // Whether `hash` is met for the first time. A full neighbourhood counts as new: the search
        // stays sound, it only repeats work.
        bool FirstTime(std::uint64_t hash) {
            hash |= 1;  // 0 marks an empty slot
            for (int i = 0; i < kProbes; ++i) {
                std::atomic<std::uint64_t>& slot =
                    seen[(hash + static_cast<std::uint64_t>(i)) % kSlots];
                std::uint64_t expected = 0;
                if (slot.compare_exchange_strong(expected, hash)) return true;
                if (expected == hash) return false;
            }
            return true;
        }
    };

    // Exit codes of the search and of its copies.
    static constexpr int kFound = 0, kNone = 1, kOutOfTime = 3;

    // Searches from the level's first frame until a win (its script written to `scriptFile`),
    // the end of the search or `deadline`; an exit code above.
    static int Run(const SolveOptions& options, const SolveStrategy& strategy, Shared& shared,
                   std::chrono::steady_clock::time_point deadline,
                   const std::filesystem::path& scriptFile);
};

}  // namespace formrun
