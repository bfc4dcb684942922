// Pings and reachability on the loopback interface: an answer (accepted or refused), no answer
// (a listener whose queue is full drops new connections), and addresses that are not IPv4.
#include "engine/net/ping.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/net/loopback_server.h"
#include "engine/net/reachability.h"

namespace {

using engine::Ping;
using testing_support::LoopbackServer;

bool DoneWithin(Ping& ping, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ping.isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ping.isDone();
}

// A loopback listener that never accepts, with its queue filled: further connection attempts
// get no answer at all, as from a network that drops everything.
class SilentListener {
public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 0);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        // Fill the queue until an attempt hangs.
        for (int i = 0; i < 16; ++i) {
            auto filler = std::make_unique<Ping>("127.0.0.1", port_);
            const bool answered = DoneWithin(*filler, std::chrono::milliseconds(100));
            fillers_.push_back(std::move(filler));
            if (!answered) return;
        }
    }
    ~SilentListener() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<std::unique_ptr<Ping>> fillers_;
};

TEST(PingTest, AnAcceptedOrRefusedProbeIsAnAnswer) {
    LoopbackServer server;
    server.Start();
    for (const int port : {server.port(), LoopbackServer::ClosedPort()}) {
        Ping ping("127.0.0.1", port);
        ASSERT_TRUE(DoneWithin(ping, std::chrono::seconds(2))) << port;
        EXPECT_GE(ping.time(), 0) << port;
        EXPECT_NE(ping.method(), Ping::Method::None);
    }
}

TEST(PingTest, NoAnswerKeepsThePingOpenAndABadAddressEndsItAtOnce) {
    SilentListener silent;
    Ping hanging("127.0.0.1", silent.port());
    EXPECT_FALSE(DoneWithin(hanging, std::chrono::milliseconds(300)));
    EXPECT_LT(hanging.time(), 0);

    for (const char* address : {"", "localhost", "1.2.3", "300.1.1.1", "::1"}) {
        Ping bad(address, 80);
        EXPECT_TRUE(bad.isDone()) << address;
        EXPECT_LT(bad.time(), 0) << address;
    }
}

TEST(ReachabilityTest, LoopbackIsReachableNonsenseIsNotAndAnOverrideWins) {
    using engine::NetworkReachability;
    using engine::Reachability;
    EXPECT_EQ(Reachability::Towards("127.0.0.1"),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Reachability::Towards("ping.example"), NetworkReachability::NotReachable);
    Reachability::Override(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::Towards("127.0.0.1"), NetworkReachability::NotReachable);
    Reachability::Override(std::nullopt);
    EXPECT_EQ(Reachability::Towards("127.0.0.1"),
              NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
