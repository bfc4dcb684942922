#pragma once
// Quotas per key (a sign-in token, a client's address): each key may spend `count` units in any
// `seconds`, refilled steadily (a token bucket). Keys are forgotten once their bucket is full
// again, so the table holds only the clients seen lately.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace formrun_services {

struct Quota {
    double count = 0;  // 0: no limit
    double seconds = 60;
};

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(Quota quota) : quota_(quota) {}

    // Takes `units` from the key's bucket; false (and nothing taken) when it holds fewer.
    bool Take(const std::string& key, double units = 1, Clock::time_point now = Clock::now());
    // Seconds until `units` would be there again (for Retry-After).
    int SecondsUntil(const std::string& key, double units = 1,
                     Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double level;
        Clock::time_point at;
    };
    double Level(const Bucket& b, Clock::time_point now) const;
    void Sweep(Clock::time_point now);

    Quota quota_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

// The key a client's address is counted under: an IPv6 client may hold a whole /64, so that is
// one key.
std::string AddressKey(const std::string& address);

}  // namespace formrun_services
