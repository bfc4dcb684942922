/*
 * Accepts TCP or TLS connections and carries each through reading a request, handing it to the
 * service and writing the answer, all with asynchronous calls on a shared io_context. Listen binds
 * the address, Start begins accepting and runs the I/O threads, and Stop joins them before it
 * closes what is left. Each connection has a strand of its own and one timer that is re-armed at
 * each stage. The set of open connections is shared between threads under its mutex, and serves
 * both the connection limit and the shutdown.
 */
#include "http_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/span_body.hpp>
#include <boost/beast/http/write.hpp>

#include <array>
#include <limits>
#include <stdexcept>

#include "http_reply.h"
#include "request_fields.h"

namespace formrun_services {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// The path of a request target: the query dropped, %XX decoded; nothing when an escape is broken
// or decodes to a NUL.
std::optional<std::string> DecodedPath(std::string_view target) {
    // "/a?b=1" becomes "/a". Without a '?' find returns npos, and substr then keeps the whole
    // target.
    std::optional<std::string> path =
        RequestFields::PercentDecoded(target.substr(0, target.find('?')), false);
    if (path && path->find('\0') != std::string::npos) return std::nullopt;
    return path;
}

// A fault of the request's HTTP itself, rather than of the connection.
bool IsMalformed(const error_code& ec) {
    // Beast's HTTP errors share one category, so the category of any of them, here bad_field, sets
    // them apart from socket and TLS errors. The two codes left out mean that the stream ended.
    return ec.category() == http::make_error_code(http::error::bad_field).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

// Refuses an empty value as well as a list such as "5, 5", where the comma fails the test.
bool AllDigits(beast::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// What a broken request head is told.
Response HeadRefusal(const error_code& ec, std::size_t headerLimit) {
    if (ec == http::error::header_limit)
        return HttpReply::Refusal(
            431, "the request's header is larger than " + std::to_string(headerLimit) + " bytes");
    if (ec == http::error::bad_content_length)
        return HttpReply::Refusal(400, "Content-Length must be one number");
    if (ec == http::error::bad_field)
        return HttpReply::Refusal(400, "a header line is not a name, a colon and a value");
    if (ec == http::error::bad_transfer_encoding)
        return HttpReply::Refusal(400, "Transfer-Encoding may only be chunked, once");
    return HttpReply::Refusal(400, "the request is not well-formed HTTP/1.1");
}

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// After a refusal the rest of a request is read and dropped for a while, so the client (still
// sending) sees the answer rather than a reset connection; at most this much of it.
constexpr std::size_t kLingerBytes = 8 << 20;
// Covers the whole of the lingering, since Linger arms it on its first round and not again for
// each read.
constexpr std::chrono::milliseconds kLingerTime{2000};

}  // namespace

// One connection, kept alive by the shared pointer that its pending handlers hold. A request goes
// through WaitForRequest, ReadHead, OnHead, ReadBody, OnBody and Send, then either back to
// WaitForRequest or through Linger to Close. The handlers and the timer run on the stream's
// strand, so the members need no lock; an answer from the service is posted there first.
template <class Stream>
class HttpServer::Session : public Connection,
                            public std::enable_shared_from_this<Session<Stream>> {
public:
    // The buffer's bound is the largest header plus 64 KiB: a limit of 8192 bytes gives 73728.
    template <class... Args>
    Session(HttpServer& server, tcp::socket socket, Args&&... args)
        : server_(server),
          stream_(std::move(socket), std::forward<Args>(args)...),
          timer_(stream_.get_executor()),
          buffer_(server.limits_.maxHeaderBytes + (64 << 10)) {
        {
            // The set holds raw pointers, so the destructor must take this one out again under the
            // same mutex.
            std::lock_guard lock(server_.connectionsMutex_);
            server_.connections_.insert(this);
        }
        // Taken as an error code, since the peer may be gone already and the call would otherwise
        // throw.
        error_code ec;
        address_ = stream_.lowest_layer().remote_endpoint(ec).address().to_string();
    }
    ~Session() override {
        std::lock_guard lock(server_.connectionsMutex_);
        server_.connections_.erase(this);
    }

    // Only while no I/O thread runs.
    void CloseNow() override { Close(); }

    // Kept apart from the constructor because shared_from_this works only once a shared_ptr owns
    // the session.
    void Begin() {
        // A new connection's first request, TLS handshake included, has one deadline from now.
        Arm(server_.limits_.requestDeadline);
        if constexpr (kTls) {
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](const error_code& ec) {
                                        if (ec) return self->Close();
                                        self->WaitForRequest();
                                    });
        } else {
            WaitForRequest();
        }
    }

private:
    static constexpr bool kTls = !std::is_same_v<Stream, tcp::socket>;

    // Setting a new expiry cancels the wait before it, so one deadline at a time governs the
    // connection.
    void Arm(std::chrono::milliseconds after) {
        timer_.expires_after(after);
        timer_.async_wait([self = this->shared_from_this()](const error_code& ec) {
            // A wait replaced by a later Arm ends aborted, or finds its expiry moved on.
            if (ec || self->timer_.expiry() > std::chrono::steady_clock::now()) return;
            self->Close();
        });
    }

    // May be called repeatedly: closing the socket ends the pending operations with an error, and
    // their handlers come back here to find closed_ set.
    void Close() {
        if (closed_) return;
        closed_ = true;
        error_code ec;
        stream_.lowest_layer().shutdown(tcp::socket::shutdown_both, ec);
        stream_.lowest_layer().close(ec);
        timer_.cancel();
    }

    void WaitForRequest() {
        // A parser serves one message, and OnBody has moved the last one out, so each request gets
        // a new one.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_.limits_.maxHeaderBytes));
        // The endpoint's cap is set once the head names the endpoint (no limit is written as
        // the largest: boost::none is refused here by this Beast).
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        // Bytes read past the end of the last request stay in buffer_. They belong to the next
        // one, so there is nothing to wait for and the request deadline applies at once.
        if (buffer_.size() > 0) {  // the next request has begun already
            if (!first_) Arm(server_.limits_.requestDeadline);
            return ReadHead();
        }
        // The first request keeps the deadline set in Begin; later ones get the idle time-out
        // until their first bytes arrive.
        if (!first_) Arm(server_.limits_.idleTimeout);
        stream_.async_read_some(buffer_.prepare(4096), [self = this->shared_from_this()](
                                                           const error_code& ec, std::size_t n) {
            if (ec) return self->Close();
            self->buffer_.commit(n);
            // Moves from the idle time-out to the request deadline, which thus runs from the first
            // bytes of the request.
            if (!self->first_) self->Arm(self->server_.limits_.requestDeadline);
            self->ReadHead();
        });
    }

    void ReadHead() {
        // Uses what buffer_ already holds before it reads more from the stream.
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](
                                    const error_code& ec, std::size_t) { self->OnHead(ec); });
    }

    // Checks the head before any of the body is read. Refusals that may leave a body unread are
    // sent with close set, because those bytes would otherwise be taken for the start of the next
    // request.
    void OnHead(const error_code& ec) {
        if (ec) {
            if (IsMalformed(ec)) return Send(HeadRefusal(ec, server_.limits_.maxHeaderBytes), true);
            return Close();
        }
        const auto& head = parser_->get();
        // Counts header lines, not distinct names, so a name repeated ten times counts as ten.
        if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) >
            server_.limits_.maxHeaderLines)
            return Send(HttpReply::Refusal(431, "the request has more than " +
                                                    std::to_string(server_.limits_.maxHeaderLines) +
                                                    " header lines"),
                        true);
        // Two Content-Length lines, even equal ones, or a list in one, say two ideas of where
        // the body ends: a proxy in front may hold the other one.
        if (head.count(http::field::content_length) > 1 ||
            (head.count(http::field::content_length) == 1 &&
             !AllDigits(head[http::field::content_length])))
            return Send(HttpReply::Refusal(400, "Content-Length must be one number"), true);
        // One line whose last coding is not chunked is refused too, since the parser then does not
        // report a chunked body.
        if (head.count(http::field::transfer_encoding) > 0 &&
            (head.count(http::field::transfer_encoding) > 1 || !parser_->chunked()))
            return Send(HttpReply::Refusal(400, "Transfer-Encoding may only be chunked, once"),
                        true);
        if (const auto encoding = head[http::field::content_encoding];
            !encoding.empty() && !beast::iequals(encoding, "identity"))
            return Send(HttpReply::Refusal(415, "compressed request bodies are not taken"), true);
        std::optional<std::string> path =
            DecodedPath(std::string_view(head.target().data(), head.target().size()));
        if (!path || path->empty() || (*path)[0] != '/')
            return Send(HttpReply::Refusal(400, "the request's path is not well-formed"), true);
        path_ = std::move(*path);
        const bool hasBody = parser_->chunked() || parser_->content_length().value_or(0) > 0;
        // The cap depends on method and path, so it can be asked for only now; an empty answer
        // means that no endpoint matches.
        const std::optional<std::size_t> cap = server_.service_.BodyCap(head.method(), path_);
        // Without a body nothing is left unread, so the connection may stay open after this 404.
        if (!cap) return Send(HttpReply::Refusal(404, "no such endpoint"), hasBody);
        // With a cap of 1000, a declared length of 1000 passes and 1001 is refused before any of
        // the body is read.
        if (parser_->content_length() && *parser_->content_length() > *cap)
            return Send(TooLarge(*cap), true);
        cap_ = *cap;
        // Also holds for a chunked body, whose length the head does not give; going over it ends
        // the read with body_limit.
        parser_->body_limit(cap_);
        // The client may be holding its body back until it sees this interim line, so the line
        // goes out only after the head has passed every check.
        if (hasBody && beast::iequals(head[http::field::expect], "100-continue")) {
            asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                              [self = this->shared_from_this()](const error_code& ec, std::size_t) {
                                  if (ec) return self->Close();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    static Response TooLarge(std::size_t cap) {
        return HttpReply::Refusal(413, "the body is longer than " + std::to_string(cap) + " bytes");
    }

    // Requests without a body come through here too, so OnBody is the single way to the service.
    void ReadBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](const error_code& ec, std::size_t) {
                             self->OnBody(ec);
                         });
    }

    void OnBody(const error_code& ec) {
        // Tested before IsMalformed, which would also accept this code, as it is of the same
        // category, and answer 400 in place of 413.
        if (ec == http::error::body_limit) return Send(TooLarge(cap_), true);
        if (ec) {
            if (IsMalformed(ec))
                return Send(HttpReply::Refusal(400, "the request's body is not well-formed"), true);
            return Close();
        }
        timer_.cancel();  // the service's own time is not the client's
        // Moves the message out of the parser and the path out of the session; both are set again
        // for the next request.
        Request request{parser_->release(), std::move(path_), address_, {}};
        // Read now because the request is moved away in the call below.
        const bool keepAlive = request.message.keep_alive();
        server_.service_.Handle(
            std::move(request), [self = this->shared_from_this(), keepAlive](Response response) {
                // The service may answer from any thread, so the answer is posted to the session's
                // strand before it touches any member. The captured pointer keeps the session
                // alive however long the service takes.
                asio::post(self->stream_.get_executor(),
                           [self, keepAlive, response = std::move(response)]() mutable {
                               self->Send(std::move(response), !keepAlive);
                           });
            });
    }

    void Send(Response response, bool close) {
        // The connection may have been closed since the request was handed over; the answer is
        // then dropped.
        if (closed_) return;
        // Held in a member because the write is asynchronous and out_ only points into this
        // string. The pointer must not be null.
        body_ = std::move(response.body);
        out_.emplace();
        out_->version(11);
        out_->result(static_cast<unsigned>(response.status));
        out_->set(http::field::content_type, response.contentType);
        // Uses set, which replaces: a name given twice goes out once with its last value, and a
        // Content-Type among these takes the place of the one above.
        for (const auto& [name, value] : response.headers) out_->set(name, value);
        out_->body() = http::span_body<const char>::value_type(body_->data(), body_->size());
        out_->keep_alive(!close);
        // Works out Content-Length from the body, so it must come after the body is assigned.
        out_->prepare_payload();
        Arm(server_.limits_.answerDeadline);
        http::async_write(
            stream_, *out_,
            [self = this->shared_from_this(), close](const error_code& ec, std::size_t) {
                if (ec) return self->Close();
                if (close) return self->Linger();
                // From here on WaitForRequest sets its own deadlines.
                self->first_ = false;
                self->WaitForRequest();
            });
    }

    // Reads and drops what the client still sends after a refusal, then closes.
    void Linger() {
        if (lingered_ == 0) {
            Arm(kLingerTime);
            // Ends the sending side on plain TCP, so the client sees that the answer is complete
            // while its remaining bytes are still being read.
            if constexpr (!kTls) {
                error_code ec;
                stream_.shutdown(tcp::socket::shutdown_send, ec);
            }
        }
        // The limit is 8388608 bytes, or 512 reads that each fill the 16384-byte scratch buffer.
        if (lingered_ >= kLingerBytes) return Close();
        stream_.async_read_some(asio::buffer(scratch_), [self = this->shared_from_this()](
                                                            const error_code& ec, std::size_t n) {
            if (ec) return self->Close();
            self->lingered_ += n;
            self->Linger();
        });
    }

    HttpServer& server_;
    // Declared before timer_, which the constructor builds from this stream's executor.
    Stream stream_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string address_;
    std::string path_;
    std::shared_ptr<const std::string> body_;
    std::optional<http::response<http::span_body<const char>>> out_;
    std::array<char, 16 << 10> scratch_{};
    std::size_t cap_ = 0;
    std::size_t lingered_ = 0;
    bool first_ = true;
    bool closed_ = false;
};

// Loads the TLS files up front, so one that cannot be used throws here and not at the first
// connection. Without them ssl_ stays null, and Accept then makes plain sessions.
HttpServer::HttpServer(HttpService& service, HttpLimits limits, const TlsFiles& tls)
    : service_(service), limits_(limits), acceptor_(io_), acceptPause_(io_) {
    if (tls.enabled()) {
        ssl_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        // With these versions switched off, TLS 1.2 is the oldest that a client can negotiate.
        ssl_->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                          asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                          asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
        error_code ec;
        ssl_->use_certificate_chain_file(tls.certificateChain.string(), ec);
        if (ec)
            throw std::runtime_error("cannot use the certificate " + tls.certificateChain.string() +
                                     ": " + ec.message());
        ssl_->use_private_key_file(tls.privateKey.string(), asio::ssl::context::pem, ec);
        if (ec)
            throw std::runtime_error("cannot use the private key " + tls.privateKey.string() +
                                     ": " + ec.message());
    }
}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Listen(const std::string& host, int port) {
    error_code ec;
    const asio::ip::address address = asio::ip::make_address(host, ec);
    if (ec) throw std::runtime_error("cannot listen on " + host + ": not an IP address");
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), ec);
    // Lets a restarted server bind again while connections of the previous run are still winding
    // down in the kernel.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    // The kernel's largest backlog: a burst of new players waits there rather than being refused.
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                 ec.message());
    // Asked of the socket, because with port 0 the system picks the number.
    return acceptor_.local_endpoint().port();
}

void HttpServer::Start() {
    if (started_) return;
    started_ = true;
    // Must come before the threads start: run() returns at once when the io_context has no work,
    // and the pending accept is that work.
    Accept();
    // A setting of 0 or less still gives one thread.
    for (int i = 0; i < std::max(1, limits_.ioThreads); ++i)
        threads_.emplace_back([this] { io_.run(); });
}

// Does nothing unless started. It joins the I/O threads, so it must not be called from one of
// them.
void HttpServer::Stop() {
    if (!started_) return;
    started_ = false;
    io_.stop();
    // Sessions are touched below from this thread without their strands, which is sound only once
    // no I/O thread runs.
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    error_code ec;
    acceptor_.close(ec);
    // Kept-alive clients learn at once that the server is gone, rather than by their time-out.
    std::lock_guard lock(connectionsMutex_);
    // The cancelled operations are queued on the stopped io_context and not run here, so no
    // session is destroyed, and no destructor asks for this mutex, while it is held.
    for (Connection* c : connections_) c->CloseNow();
}

// Keeps one accept pending at a time: the handler calls Accept again when it is done. Each socket
// is given a new strand, which its session's handlers then run on.
void HttpServer::Accept() {
    acceptor_.async_accept(
        asio::make_strand(io_), [this](const error_code& ec, tcp::socket socket) {
            // The acceptor was closed or cancelled, so the chain of accepts ends here.
            if (ec == asio::error::operation_aborted) return;
            if (ec) {
                // Out of descriptors or memory: try again shortly rather than spin.
                acceptPause_.expires_after(std::chrono::milliseconds(50));
                acceptPause_.async_wait([this](const error_code& e) {
                    if (!e) Accept();
                });
                return;
            }
            std::size_t open = 0;
            {
                std::lock_guard lock(connectionsMutex_);
                open = connections_.size();
            }
            // The new socket is not yet counted: with a limit of 100 and 99 open it is taken as
            // the hundredth, and with 100 open it is closed without an answer.
            if (open >= limits_.maxConnections) {
                error_code ignored;
                socket.close(ignored);
            } else {
                error_code ignored;
                // Sends small answers at once, where the kernel might otherwise hold them back to
                // fill a packet.
                socket.set_option(tcp::no_delay(true), ignored);
                if (ssl_)
                    std::make_shared<Session<asio::ssl::stream<tcp::socket>>>(
                        *this, std::move(socket), *ssl_)
                        ->Begin();
                else
                    std::make_shared<Session<tcp::socket>>(*this, std::move(socket))->Begin();
            }
            Accept();
        });
}

}  // namespace formrun_services
