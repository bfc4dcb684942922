#include "engine/net/reachability.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// A page has no routes to ask: the browser says whether it is online at all.
EM_JS(int, FormrunOnline, (), { return navigator.onLine ? 1 : 0; });
#endif

std::optional<NetworkReachability>& Overridden() {
    static std::optional<NetworkReachability> value;
    return value;
}

}  // namespace

NetworkReachability Reachability::Towards(std::string_view ipv4Address) {
    if (Overridden()) return *Overridden();
#ifdef __EMSCRIPTEN__
    return FormrunOnline() ? NetworkReachability::ReachableViaLocalAreaNetwork
                           : NetworkReachability::NotReachable;
#endif
    in_addr address{};
    const std::string text(ipv4Address);
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) return NetworkReachability::NotReachable;
    // Connecting a datagram socket only picks a route: no packet leaves the machine.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return NetworkReachability::NotReachable;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    to.sin_addr = address;
    const bool routed = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    ::close(fd);
    return routed ? NetworkReachability::ReachableViaLocalAreaNetwork
                  : NetworkReachability::NotReachable;
}

void Reachability::Override(std::optional<NetworkReachability> reachability) {
    Overridden() = reachability;
}

}  // namespace engine
