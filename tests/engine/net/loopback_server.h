#pragma once
// A cpp-httplib server on a free port of 127.0.0.1, listening on its own thread for the length
// of a test; over TLS when given a certificate and its key. Add routes to server() before
// Start(). Stopping waits for idle kept-alive
// connections (a second at most): let the clients go first. (No keep-alive at all is worse: the
// library then drops a connection whose request takes more than ten milliseconds to arrive.)
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
public:
    LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
        server_->set_keep_alive_timeout(1);
    }
    // https with `certificate` and `key` (not owned; the server keeps its own references).
    LoopbackServer(X509* certificate, EVP_PKEY* key)
        : server_(std::make_unique<httplib::SSLServer>(certificate, key)), scheme_("https") {
        server_->set_keep_alive_timeout(1);
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free loopback port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A loopback port on which nothing listens (taken from the system, then let go).
    static int ClosedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        ::close(fd);
        return ntohs(a.sin_port);
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testing_support
