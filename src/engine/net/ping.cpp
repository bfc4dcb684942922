/*
 * Runs one echo request or one TCP connect on a non-blocking socket and times the answer. The
 * constructor starts the attempt, trying ICMP first, and may already finish it; otherwise isDone
 * polls the socket for the method in use. Every outcome goes through End, which sets done_ and
 * closes the socket, so no poll touches fd_ afterwards.
 */
#include "engine/net/ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace engine {

namespace {

bool Readable(int fd, short events) {
    pollfd p{fd, events, 0};
    // A zero time-out makes poll return at once. Errors and hang-ups count as ready, so the
    // caller's next socket call can collect the failure.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (events | POLLERR | POLLHUP)) != 0;
}

}  // namespace

Ping::Ping(std::string_view ipv4Address, int probePort)
    : started_(std::chrono::steady_clock::now()) {
    in_addr address{};
    const std::string text(ipv4Address);
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) {
        End(false);
        return;
    }
    if (StartIcmp(&address)) return;
    if (!StartTcp(&address, probePort)) End(false);
}

Ping::~Ping() {
    if (fd_ >= 0) ::close(fd_);
}

bool Ping::StartIcmp(const void* address) {
    // Refused (EACCES) unless the system's ping group range includes us; then fall back.
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd_ < 0) return false;
    method_ = Method::Icmp;
    std::random_device seed;
    sequence_ = static_cast<unsigned short>(seed());
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    echo.un.echo.sequence = htons(sequence_);  // the kernel sets the id and the checksum
    sockaddr_in to{};
    to.sin_family = AF_INET;
    std::memcpy(&to.sin_addr, address, sizeof(in_addr));
    if (::sendto(fd_, &echo, sizeof echo, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        End(false);
    // True even if the send failed: the ping has then ended without an answer, and TCP is not
    // tried.
    return true;
}

bool Ping::StartTcp(const void* address, int port) {
    if (port <= 0 || port > 65535) return false;
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    method_ = Method::TcpConnect;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<unsigned short>(port));
    std::memcpy(&to.sin_addr, address, sizeof(in_addr));
    // A non-blocking connect normally reports EINPROGRESS, which leaves the ping open for PollTcp;
    // a refusal proves that the host answered.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
        End(true);
    else if (errno == ECONNREFUSED)
        End(true);
    else if (errno != EINPROGRESS)
        End(false);
    return true;
}

bool Ping::isDone() {
    if (!done_) method_ == Method::Icmp ? PollIcmp() : PollTcp();
    return done_;
}

void Ping::PollIcmp() {
    // Drains what is queued, so that a short or unrelated datagram does not hide the matching
    // reply behind it.
    while (Readable(fd_, POLLIN)) {
        unsigned char buffer[256];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) return;
            End(false);  // an ICMP error (unreachable) arrives as a socket error
            return;
        }
        icmphdr reply{};
        if (static_cast<std::size_t>(n) < sizeof reply) continue;
        std::memcpy(&reply, buffer, sizeof reply);
        if (reply.type == ICMP_ECHOREPLY && ntohs(reply.un.echo.sequence) == sequence_) {
            End(true);
            return;
        }
    }
}

void Ping::PollTcp() {
    if (!Readable(fd_, POLLOUT)) return;
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
    // Writable only means that the connect has ended; SO_ERROR says how.
    End(error == 0 || error == ECONNREFUSED);
}

void Ping::End(bool answered) {
    done_ = true;
    if (answered) {
        // The clock is read when a poll notices the answer, so the wait for that poll is included:
        // an answer at 12 ms seen at 16 ms gives 16.
        const auto elapsed = std::chrono::steady_clock::now() - started_;
        time_ = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace engine
