#pragma once
// formrun-services: the configuration per environment and store flavour, anonymous sign-in,
// analytics events, the makers' collection documents, reviews and the pictures the
// configuration names, over HTTP. Every request is checked: a bad one gets a 4xx status with
// {"error": reason}; bodies are capped; nothing a client sends can stop the server.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <thread>

#include "services_store.h"
#include "values_file_watcher.h"

namespace formrun_services {

struct ServerOptions {
    static constexpr int kDefaultPort = 8787;

    std::string host = "127.0.0.1";
    int port = kDefaultPort;           // 0: any free port
    std::filesystem::path dataDir;     // holds services.db
    std::filesystem::path valuesFile;  // watched; empty: values come from the admin endpoint only
    std::filesystem::path picturesDir;
    std::string adminToken;    // the admin endpoint's credential; empty switches the endpoint off
    int threads = 64;          // request threads (a kept-alive connection holds one)
    // Origins of web pages (the browser version) allowed to call; others are refused.
    std::vector<std::string> allowedOrigins;
};

class ServicesServer {
public:
    // Body caps, in bytes.
    static constexpr std::size_t kMaxRequestBody = 1 << 20;
    static constexpr std::size_t kMaxEventsBody = 256 << 10;
    static constexpr std::size_t kMaxDocumentBody = 64 << 10;
    static constexpr std::size_t kMaxReviewBody = 16 << 10;
    static constexpr std::size_t kMaxEventsPerBatch = 500;
    static constexpr std::size_t kMaxPictureBytes = 8 << 20;
    static constexpr std::size_t kMinAdminTokenLength = 16;

    // Opens the database; throws std::runtime_error when the data
    // folder or the database cannot be used, or the admin credential is too short.
    explicit ServicesServer(ServerOptions options);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds the listening socket (throws when it cannot) and returns the port.
    int Bind();
    // Reads the values file (and from then on watches it), then serves until Stop(); binds
    // first when needed.
    void Run();
    // Serves on a thread of its own and returns once it accepts connections.
    void Start();
    void Stop();

    int port() const { return port_; }
    std::string BaseUrl() const;
    ServicesStore& store() { return *store_; }
    // Versions of the values file applied so far.
    int valuesApplied() const { return watcher_ ? watcher_->applied() : 0; }

private:
    void Prepare();
    void Route();
    void StartServices(const httplib::Request& req, httplib::Response& res);
    void SignIn(const httplib::Request& req, httplib::Response& res);
    void Config(const httplib::Request& req, httplib::Response& res);
    void Events(const httplib::Request& req, httplib::Response& res);
    void CollectionDocument(const httplib::Request& req, httplib::Response& res);
    void ReviewForm(const httplib::Request& req, httplib::Response& res);
    void Picture(const httplib::Request& req, httplib::Response& res);
    void AdminValues(const httplib::Request& req, httplib::Response& res);
    // The signed-in user of the request, or a 401 answer.
    std::optional<std::string> SignedInUser(const httplib::Request& req, httplib::Response& res);

    ServerOptions options_;
    std::unique_ptr<ServicesStore> store_;
    std::unique_ptr<ValuesFileWatcher> watcher_;
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace formrun_services
