#pragma once
// A loopback listener that never accepts, with its connection queue filled: further connection
// attempts to its port get no answer at all, as from a network that drops everything.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/ping.h"

namespace testing_support {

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
            fillers_.push_back(std::make_unique<engine::Ping>("127.0.0.1", port_));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!fillers_.back()->isDone()) return;
        }
    }
    ~SilentListener() { ::close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<std::unique_ptr<engine::Ping>> fillers_;
};

}  // namespace testing_support
