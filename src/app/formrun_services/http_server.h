#pragma once
// The server's HTTP/1.1 side, event-driven on Asio (Boost.Beast parses): a few threads hold every
// connection, so idle, slow and kept-alive clients cost a socket each, never a thread. What a
// client may send is bounded before it is read:
//   - a whole-request deadline from the first byte (and from the connection's start for its
//     first request) to the last byte of the body, not per read: a byte every few seconds is
//     dropped like silence;
//   - the header's size and number of lines; one Content-Length of digits only; a header line
//     without a colon, a Transfer-Encoding other than chunked, a compressed body: refused;
//   - each endpoint's body cap, checked against Content-Length before the body is read and
//     while a chunked body arrives;
//   - a deadline for the client to take its answer.
// A refused request is answered with {"error": reason} and its connection closed.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "http_message.h"

namespace formrun_services {

struct HttpLimits {
    std::chrono::milliseconds requestDeadline{10'000};  // first byte to last byte of a request
    std::chrono::milliseconds idleTimeout{30'000};      // a kept-alive connection between requests
    std::chrono::milliseconds answerDeadline{10'000};   // for the client to take an answer
    std::size_t maxHeaderBytes = 16 << 10;
    std::size_t maxHeaderLines = 64;
    std::size_t maxConnections = 10'000;  // beyond, new connections are closed at once
    int ioThreads = 4;
};

// HTTPS when both are set (PEM files: the certificate chain and its private key).
struct TlsFiles {
    std::filesystem::path certificateChain;
    std::filesystem::path privateKey;
    bool enabled() const { return !certificateChain.empty() || !privateKey.empty(); }
};

// What the server serves: called on the I/O threads, so neither may block.
class HttpService {
public:
    virtual ~HttpService() = default;
    // The largest body the endpoint of `path` takes; nothing when there is no such endpoint.
    virtual std::optional<std::size_t> BodyCap(boost::beast::http::verb method,
                                               std::string_view path) const = 0;
    // Answers through `respond`, at once or later from another thread.
    virtual void Handle(Request request, Respond respond) = 0;
};

class HttpServer {
public:
    // Throws std::runtime_error when the certificate or key cannot be used.
    HttpServer(HttpService& service, HttpLimits limits, const TlsFiles& tls);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens (throws when it cannot); returns the port (0 asks for any free one).
    int Listen(const std::string& host, int port);
    // Serves on threads of its own until Stop().
    void Start();
    // Closes the listener and every connection; answers still being made are dropped.
    void Stop();

    bool tls() const { return ssl_ != nullptr; }

private:
    // What Stop needs of a connection of either kind.
    class Connection {
    public:
        virtual ~Connection() = default;
        virtual void CloseNow() = 0;
    };
    template <class Stream>
    class Session;
    void Accept();

    HttpService& service_;
    HttpLimits limits_;
    std::unique_ptr<boost::asio::ssl::context> ssl_;
    std::mutex connectionsMutex_;
    std::unordered_set<Connection*> connections_;  // each registers itself while it lives
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptPause_;
    std::vector<std::thread> threads_;
    bool started_ = false;
};

}  // namespace formrun_services
