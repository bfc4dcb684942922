/*
 * Keeps a token bucket per key, refilled by calculation when it is looked at rather than by a
 * timer. Take spends units, SecondsUntil tells a refused caller how long to wait, and both work
 * under one mutex.
 */
#include "rate_limiter.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <cmath>

namespace formrun_services {

double RateLimiter::Level(const Bucket& b, Clock::time_point now) const {
    const double elapsed = std::chrono::duration<double>(now - b.at).count();
    // At 20 per 60 seconds, a level of 5 set 30 seconds ago is now 15.
    return std::min(quota_.count, b.level + elapsed * quota_.count / quota_.seconds);
}

bool RateLimiter::Take(const std::string& key, double units, Clock::time_point now) {
    if (quota_.count <= 0) return true;
    std::lock_guard lock(mutex_);
    Sweep(now);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{quota_.count, now});
    const double level = Level(it->second, now);
    if (level < units) return false;
    // Only a granted request writes the bucket; a refused one doesn't delay the refill.
    it->second = {level - units, now};
    return true;
}

int RateLimiter::SecondsUntil(const std::string& key, double units, Clock::time_point now) {
    if (quota_.count <= 0) return 0;
    std::lock_guard lock(mutex_);
    const auto it = buckets_.find(key);
    if (it == buckets_.end()) return 0;
    const double missing = units - Level(it->second, now);
    // Rounded up: 0.5 missing at 20 per 60 seconds is 1.5, so 2.
    return missing <= 0 ? 0 : static_cast<int>(std::ceil(missing * quota_.seconds / quota_.count));
}

void RateLimiter::Sweep(Clock::time_point now) {
    // At most once per refill period: a full bucket is the same as none.
    if (now - lastSweep_ < std::chrono::duration<double>(quota_.seconds)) return;
    lastSweep_ = now;
    std::erase_if(buckets_,
                  [&](const auto& entry) { return Level(entry.second, now) >= quota_.count; });
}

std::string AddressKey(const std::string& address) {
    boost::system::error_code ec;
    const boost::asio::ip::address parsed = boost::asio::ip::make_address(address, ec);
    // Mapped IPv4 addresses share their upper half, so cutting them would count them all as one
    // client.
    if (ec || !parsed.is_v6() || parsed.to_v6().is_v4_mapped()) return address;
    boost::asio::ip::address_v6::bytes_type bytes = parsed.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace formrun_services
