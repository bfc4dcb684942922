#pragma once
// Whether the system has a network path towards an address, asked without sending anything.
#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    // NotReachable when the system has no route to `ipv4Address` (or it is not dotted IPv4),
    // else ReachableViaLocalAreaNetwork (a desktop cannot tell a carrier network apart).
    static NetworkReachability Towards(std::string_view ipv4Address);

    // Replaces the system's answer, for runs that play with the network switched off (tests);
    // Override(std::nullopt) gives the system's answer back.
    static void Override(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
