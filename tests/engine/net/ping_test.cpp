// Pings and reachability on the loopback interface: an answer (accepted or refused), no answer
// (a listener whose queue is full drops new connections), and addresses that are not IPv4.
#include "engine/net/ping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/loopback_server.h"
#include "engine/net/reachability.h"
#include "engine/net/silent_listener.h"

namespace {

using engine::Ping;
using testing_support::LoopbackServer;

// The limit is an upper bound, not a fixed wait: the loop leaves as soon as the ping is done. A
// steady clock keeps changes of the wall clock from stretching or cutting the wait.
bool DoneWithin(Ping& ping, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ping.isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asked afresh, so a ping that finishes during the last sleep still counts.
    return ping.isDone();
}

TEST(PingTest, AnAcceptedOrRefusedProbeIsAnAnswer) {
    LoopbackServer server;
    server.Start();
    // A refusal is a reply from the host as well, so the closed port has to yield a time just as
    // the accepting one does.
    for (const int port : {server.port(), LoopbackServer::ClosedPort()}) {
        Ping ping("127.0.0.1", port);
        ASSERT_TRUE(DoneWithin(ping, std::chrono::seconds(2))) << port;
        EXPECT_GE(ping.time(), 0) << port;
        EXPECT_NE(ping.method(), Ping::Method::None);
    }
}

TEST(PingTest, NoAnswerKeepsThePingOpenAndABadAddressEndsItAtOnce) {
    testing_support::SilentListener silent;
    Ping hanging("127.0.0.1", silent.port());
    EXPECT_FALSE(DoneWithin(hanging, std::chrono::milliseconds(300)));
    // A negative time means no answer so far.
    EXPECT_LT(hanging.time(), 0);

    // None of these is a dotted IPv4 address: one is a host name, one has three parts, one has a
    // part above 255 and one is IPv6. No waiting is allowed before isDone.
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
    // The override is static and would outlast this test, so it has to be cleared.
    Reachability::Override(std::nullopt);
    EXPECT_EQ(Reachability::Towards("127.0.0.1"),
              NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
