#pragma once
// A loopback TCP connection that sends exactly the bytes it is given, for requests no HTTP
// library would send, and reads what the server answers. Every read is bounded by a time-out
// (a bound on a broken server, never a wait for something to happen).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

class RawHttpClient {
public:
    explicit RawHttpClient(int port, int timeoutSeconds = 20) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval tv{timeoutSeconds, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot connect");
        }
    }
    ~RawHttpClient() { ::close(fd_); }
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    // False once the server has closed the connection.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // One answer: its status (0 when none came) and its body (answers carry Content-Length).
    struct Answer {
        int status = 0;
        std::string head;
        std::string body;
    };
    Answer Read() {
        Answer a;
        std::size_t end;
        while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return a;
        a.head = pending_.substr(0, end);
        pending_.erase(0, end + 4);
        if (a.head.size() > 12) a.status = std::stoi(a.head.substr(9, 3));
        std::size_t length = 0;
        if (const std::size_t at = a.head.find("Content-Length: "); at != std::string::npos)
            length = std::stoul(a.head.substr(at + 16));
        while (pending_.size() < length)
            if (!Fill()) break;
        a.body = pending_.substr(0, length);
        pending_.erase(0, std::min(length, pending_.size()));
        return a;
    }

    // Whether the server closed the connection (reads until it does, or the time-out).
    bool ClosedByServer() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0) return true;
            if (n < 0) return errno == ECONNRESET;
        }
    }

private:
    bool Fill() {
        char buffer[16384];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string pending_;
};

}  // namespace testing_support
