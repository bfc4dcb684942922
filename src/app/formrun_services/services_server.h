#pragma once
// formrun-services: the configuration per environment and store flavour, anonymous sign-in,
// analytics events, the makers' collection documents, reviews and the pictures the
// configuration names, over HTTP or HTTPS. Every request is checked: a bad one gets a 4xx status
// with {"error": reason}; bodies are capped; writes count against quotas per player and per
// address; nothing a client sends can stop the server.
#include <boost/beast/http/verb.hpp>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "cross_origin.h"
#include "database_writer.h"
#include "http_server.h"
#include "picture_folder.h"
#include "rate_limiter.h"
#include "services_store.h"
#include "values_file_watcher.h"
#include "work_pool.h"

namespace formrun_services {

// How much each client may write; 0 switches a quota off.
struct Quotas {
    Quota signUpsPerAddress{20, 60};
    Quota reviewsPerAddress{10, 60};
    // A game long offline sends its whole queue (10,000 events) at once when it is back.
    Quota eventsPerPlayer{10'000, 3600};
    Quota eventsPerAddress{100'000, 3600};
    Quota documentsPerPlayer{600, 3600};
    Quota documentsPerAddress{6'000, 3600};
};

struct ServerOptions {
    static constexpr int kDefaultPort = 8787;

    std::string host = "127.0.0.1";
    int port = kDefaultPort;        // 0: any free port
    std::filesystem::path dataDir;  // holds services.db when `database` is empty
    // "sqlite:PATH" (one file, one server) or "postgresql://..." (many servers on one
    // database); empty: sqlite:`dataDir`/services.db.
    std::string database;
    int databaseConnections = 16;      // PostgreSQL: connections of this server at most
    std::filesystem::path valuesFile;  // watched; empty: values come from the admin endpoint only
    std::filesystem::path picturesDir;
    std::string adminToken;  // the admin endpoint's credential; empty switches the endpoint off
    int threads = 64;        // request threads: they read the database and wait for commits
    std::size_t maxWaiting = 4096;  // requests waiting for a thread; beyond, 503
    HttpLimits http;
    TlsFiles tls;
    Quotas quotas;
    WriterOptions storage;
    // Origins of web pages (the browser version) that may call; pages of others are refused.
    std::vector<std::string> allowedOrigins;
};

class ServicesServer : private HttpService {
public:
    // Body caps, in bytes.
    static constexpr std::size_t kMaxRequestBody = 1 << 20;
    static constexpr std::size_t kMaxEventsBody = 256 << 10;
    static constexpr std::size_t kMaxDocumentBody = 64 << 10;
    static constexpr std::size_t kMaxReviewBody = 16 << 10;
    static constexpr std::size_t kMaxEventsPerBatch = 500;
    static constexpr std::size_t kMinAdminTokenLength = 16;

    // Opens the database and loads the certificate; throws std::runtime_error when the data
    // folder, the database or the certificate cannot be used, or the admin credential is too
    // short.
    explicit ServicesServer(ServerOptions options);
    ~ServicesServer() override;
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds the listening socket (throws when it cannot) and returns the port.
    int Bind();
    // Reads the values file (and from then on watches it), binds when needed and accepts
    // connections on threads of its own; returns at once.
    void Start();
    // Start(), then waits until Stop().
    void Run();
    void Stop();

    int port() const { return port_; }
    std::string BaseUrl() const;
    // The SQLite file, when the store is one.
    std::filesystem::path databaseFile() const;
    // Versions of the values file applied so far.
    int valuesApplied() const { return watcher_ ? watcher_->applied() : 0; }

private:
    using Handler = void (ServicesServer::*)(const Request&, Response&);
    struct Endpoint {
        boost::beast::http::verb method;
        std::regex pattern;
        std::size_t bodyCap;
        Handler handler;
    };

    std::optional<std::size_t> BodyCap(boost::beast::http::verb method,
                                       std::string_view path) const override;
    void Handle(Request request, Respond respond) override;
    const Endpoint* Find(boost::beast::http::verb method, const std::string& path,
                         std::smatch* match) const;
    void Dispatch(Request& req, Response& res);

    void Health(const Request& req, Response& res);
    void StartServices(const Request& req, Response& res);
    void SignIn(const Request& req, Response& res);
    void Config(const Request& req, Response& res);
    void Events(const Request& req, Response& res);
    void CollectionDocument(const Request& req, Response& res);
    void ReviewForm(const Request& req, Response& res);
    void Picture(const Request& req, Response& res);
    void AdminValues(const Request& req, Response& res);
    // The signed-in user of the request, or a 401 answer.
    std::optional<std::string> SignedInUser(const Request& req, Response& res);
    // Takes `units` from a quota, or answers 429.
    bool Within(RateLimiter& quota, const std::string& key, double units, Response& res);

    ServerOptions options_;
    std::unique_ptr<ServicesStore> store_;
    std::unique_ptr<ValuesFileWatcher> watcher_;
    std::vector<Endpoint> endpoints_;
    RateLimiter signUps_, reviews_, playerEvents_, addressEvents_, playerDocuments_,
        addressDocuments_;
    PictureFolder pictures_;
    CrossOrigin crossOrigin_;
    WorkPool pool_;
    HttpServer http_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace formrun_services
