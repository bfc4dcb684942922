#include "services_server.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <SQLiteCpp/Exception.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/log.h"
#include "cross_origin.h"
#include "http_reply.h"
#include "engine/storage/json_field.h"

namespace formrun_services {

namespace {

using httplib::Request;
using httplib::Response;

// A picture name: letters, digits, "_", "-" and dots, starting with a letter or digit, so it
// can only ever name a file directly inside the pictures folder.
bool IsPictureName(const std::string& name) {
    if (name.empty() || name.size() > 128 || !std::isalnum(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return name.find("..") == std::string::npos;
}

bool IsEventId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

bool IsBase64(const std::string& text) {
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=')
            return false;
    return true;
}

// Compares the digests, so the time taken says nothing about how much of a guess was right.
bool SameSecret(const std::string& a, const std::string& b) {
    unsigned char da[EVP_MAX_MD_SIZE], db[EVP_MAX_MD_SIZE];
    unsigned int na = 0, nb = 0;
    EVP_Digest(a.data(), a.size(), da, &na, EVP_sha256(), nullptr);
    EVP_Digest(b.data(), b.size(), db, &nb, EVP_sha256(), nullptr);
    return na == nb && CRYPTO_memcmp(da, db, na) == 0;
}

// The body as a JSON object, or a 400 answer.
std::optional<nlohmann::json> JsonBody(const Request& req, Response& res) {
    nlohmann::json body = engine::ParseJsonText(req.body).value_or(nlohmann::json());
    if (!body.is_object()) {
        HttpReply::Refuse(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

bool TooLarge(const Request& req, Response& res, std::size_t cap) {
    if (req.body.size() <= cap) return false;
    HttpReply::Refuse(res, 413, "the body is longer than " + std::to_string(cap) + " bytes");
    return true;
}

// One text field of a form: present, at most `cap` bytes, UTF-8.
std::optional<std::string> FormText(const Request& req, Response& res, const char* name,
                                    std::size_t cap, bool required) {
    if (!req.has_param(name)) {
        if (!required) return std::string();
        HttpReply::Refuse(res, 400, std::string("the field ") + name + " is missing");
        return std::nullopt;
    }
    std::string value = req.get_param_value(name);
    if (value.size() > cap || !HttpReply::IsUtf8(value)) {
        HttpReply::Refuse(res, 400,
                          std::string("the field ") + name + " must be UTF-8 text of at most " +
                              std::to_string(cap) + " bytes");
        return std::nullopt;
    }
    return value;
}

}  // namespace

ServicesServer::ServicesServer(ServerOptions options) : options_(std::move(options)) {
    if (!options_.adminToken.empty() && options_.adminToken.size() < kMinAdminTokenLength)
        throw std::runtime_error("the admin credential must be at least " +
                                 std::to_string(kMinAdminTokenLength) + " characters");
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec)
        throw std::runtime_error("cannot create " + options_.dataDir.string() + ": " +
                                 ec.message());
    store_ = std::make_unique<ServicesStore>(options_.dataDir);
    const int threads = std::max(1, options_.threads);
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_.set_payload_max_length(kMaxRequestBody);
    http_.set_read_timeout(5);
    http_.set_write_timeout(5);
    // Also how long a new connection may take to send its request; stopping waits for idle
    // connections to reach it.
    http_.set_keep_alive_timeout(2);
    // Answers go out as head and body in two writes: without this the body waits for the
    // client's delayed acknowledgement (tens of milliseconds a request).
    http_.set_tcp_nodelay(true);
    AllowCrossOrigin(http_, options_.allowedOrigins);
    Route();
}

ServicesServer::~ServicesServer() {
    Stop();
}

void ServicesServer::Route() {
    auto guard = [](auto handler) {
        return [handler](const Request& req, Response& res) {
            try {
                handler(req, res);
            } catch (const SQLite::Exception& e) {
                engine::Log::Error("database: {}", e.what());
                HttpReply::Refuse(res, 503, "the database is busy; try again");
            } catch (const std::exception& e) {
                engine::Log::Error("request {}: {}", req.path, e.what());
                HttpReply::Refuse(res, 500, "internal error");
            }
        };
    };
    auto bind = [this, guard](void (ServicesServer::*fn)(const Request&, Response&)) {
        return guard([this, fn](const Request& req, Response& res) { (this->*fn)(req, res); });
    };
    http_.Get("/api/v1/health", [](const Request&, Response& res) {
        HttpReply::Json(res, {{"ok", true}});
    });
    http_.Post("/api/v1/services/start", bind(&ServicesServer::StartServices));
    http_.Post("/api/v1/auth/anonymous", bind(&ServicesServer::SignIn));
    http_.Post("/api/v1/config", bind(&ServicesServer::Config));
    http_.Post("/api/v1/analytics/events", bind(&ServicesServer::Events));
    http_.Post(R"(/api/v1/analytics/([A-Za-z0-9_-]{1,64})/event)",
               bind(&ServicesServer::CollectionDocument));
    http_.Post("/api/v1/reviews", bind(&ServicesServer::ReviewForm));
    http_.Get(R"(/api/v1/pictures/([^/]*))", bind(&ServicesServer::Picture));
    http_.Put(R"(/api/v1/admin/config/([^/]*)/([^/]*))", bind(&ServicesServer::AdminValues));

    // Whatever the library answers by itself (no route, a body over the cap) carries a reason.
    http_.set_error_handler([](const Request&, Response& res) {
        if (!res.body.empty()) return;
        const char* reason = res.status == 404   ? "no such endpoint"
                             : res.status == 413 ? "the body is too large"
                             : res.status == 405 ? "method not allowed"
                                                 : "bad request";
        HttpReply::Refuse(res, res.status, reason);
    });
    http_.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
        HttpReply::Refuse(res, 500, "internal error");
    });
}

int ServicesServer::Bind() {
    if (port_ > 0) return port_;
    port_ = options_.port == 0
                ? http_.bind_to_any_port(options_.host)
                : (http_.bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        port_ = 0;
        throw std::runtime_error("cannot listen on " + options_.host + ":" +
                                 std::to_string(options_.port));
    }
    return port_;
}

void ServicesServer::Prepare() {
    Bind();
    if (!watcher_ && !options_.valuesFile.empty())
        watcher_ = std::make_unique<ValuesFileWatcher>(options_.valuesFile, *store_);
}

void ServicesServer::Run() {
    Prepare();
    http_.listen_after_bind();
}

void ServicesServer::Start() {
    Prepare();
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ServicesServer::Stop() {
    http_.stop();
    if (thread_.joinable()) thread_.join();
}

std::string ServicesServer::BaseUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_);
}

std::optional<std::string> ServicesServer::SignedInUser(const Request& req, Response& res) {
    const std::optional<std::string> token = HttpReply::BearerToken(req);
    std::optional<std::string> user;
    if (token && token->size() <= 128) user = store_->UserOfToken(*token);
    if (!user) HttpReply::Refuse(res, 401, "sign in first (Authorization: Bearer <token>)");
    return user;
}

void ServicesServer::StartServices(const Request& req, Response& res) {
    std::string environment = "production";
    if (!req.body.empty()) {
        const auto body = JsonBody(req, res);
        if (!body) return;
        if (body->contains("environment")) {
            const nlohmann::json& name = (*body)["environment"];
            if (!name.is_string() || !ValuesFile::IsName(name)) {
                HttpReply::Refuse(res, 400, "environment: expected 1 to 64 of A-Z a-z 0-9 _ . -");
                return;
            }
            environment = name;
        }
    }
    if (!store_->HasEnvironmentNamed(environment)) {
        HttpReply::Refuse(res, 404, "there is no environment named " + environment);
        return;
    }
    HttpReply::Json(res, {{"environment", environment}});
}

void ServicesServer::SignIn(const Request&, Response& res) {
    const ServicesStore::SignIn in = store_->Register();
    HttpReply::Json(res, {{"token", in.token}, {"userId", in.userId}});
}

void ServicesServer::Config(const Request& req, Response& res) {
    if (!SignedInUser(req, res)) return;
    const auto body = JsonBody(req, res);
    if (!body) return;
    // The attributes describe the player and the app to targeting rules; every player gets the
    // same values here, but they must be objects.
    for (const char* attributes : {"userAttributes", "appAttributes"}) {
        if (body->contains(attributes) && !(*body)[attributes].is_object()) {
            HttpReply::Refuse(res, 400, std::string(attributes) + ": expected an object");
            return;
        }
    }
    const nlohmann::json env = body->value("environmentId", nlohmann::json());
    const nlohmann::json flavour = body->value("store", nlohmann::json());
    const std::string environment = env.is_string() ? env.get<std::string>() : "";
    const std::string store = flavour.is_string() ? flavour.get<std::string>() : "";
    if (!ValuesFile::IsName(environment) || !ValuesFile::IsName(store)) {
        HttpReply::Refuse(res, 400,
                          "environmentId and store: expected 1 to 64 of A-Z a-z 0-9 _ . -");
        return;
    }
    const std::optional<nlohmann::json> values = store_->StoreValues(environment, store);
    if (!values) {
        HttpReply::Refuse(res, 404, "there is no environment with the id " + environment);
        return;
    }
    HttpReply::Json(res, {{"environmentId", environment}, {"store", store}, {"values", *values}});
}

void ServicesServer::Events(const Request& req, Response& res) {
    if (TooLarge(req, res, kMaxEventsBody)) return;
    const std::optional<std::string> user = SignedInUser(req, res);
    if (!user) return;
    const auto body = JsonBody(req, res);
    if (!body) return;
    if (!body->contains("events") || !(*body)["events"].is_array() ||
        (*body)["events"].size() > kMaxEventsPerBatch) {
        HttpReply::Refuse(
            res, 400,
            "events: expected a list of at most " + std::to_string(kMaxEventsPerBatch) + " events");
        return;
    }
    std::vector<AnalyticsEvent> events;
    for (std::size_t i = 0; i < (*body)["events"].size(); ++i) {
        const nlohmann::json& e = (*body)["events"][i];
        const std::string where = "events[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !IsEventId(e["id"])) {
            HttpReply::Refuse(res, 400, where + ".id: expected 1 to 64 of A-Z a-z 0-9 -");
            return;
        }
        if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty() ||
            e["name"].get<std::string>().size() > 200) {
            HttpReply::Refuse(res, 400, where + ".name: expected a text of 1 to 200 bytes");
            return;
        }
        const nlohmann::json params = e.value("params", nlohmann::json::object());
        if (!params.is_object()) {
            HttpReply::Refuse(res, 400, where + ".params: expected an object");
            return;
        }
        const nlohmann::json time = e.value("time", nlohmann::json(0));
        if (!time.is_number_integer()) {
            HttpReply::Refuse(res, 400, where + ".time: expected whole milliseconds");
            return;
        }
        events.push_back({e["id"], e["name"], params.dump(), time.get<long long>()});
    }
    const int added = store_->InsertEvents(*user, events);
    HttpReply::Json(res, {{"accepted", events.size()}, {"new", added}});
}

void ServicesServer::CollectionDocument(const Request& req, Response& res) {
    if (TooLarge(req, res, kMaxDocumentBody)) return;
    const std::string origin = req.get_header_value("mainorigin");
    if (origin.empty() || origin.size() > 64 || !HttpReply::IsUtf8(origin)) {
        HttpReply::Refuse(res, 400, "the mainorigin header is missing or longer than 64 bytes");
        return;
    }
    if (req.body.empty() || !IsBase64(req.body)) {
        HttpReply::Refuse(res, 400, "the body must be the document's Base64 cipher text");
        return;
    }
    store_->InsertDocument(req.matches[1], origin, req.body);
    HttpReply::Json(res, {{"stored", true}});
}

void ServicesServer::ReviewForm(const Request& req, Response& res) {
    if (TooLarge(req, res, kMaxReviewBody)) return;
    const auto appBundle = FormText(req, res, "appBundle", 256, false);
    const auto appVersion = appBundle ? FormText(req, res, "appVersion", 64, false) : std::nullopt;
    const auto platform = appVersion ? FormText(req, res, "platform", 32, false) : std::nullopt;
    const auto stars = platform ? FormText(req, res, "stars", 8, true) : std::nullopt;
    const auto feedback = stars ? FormText(req, res, "feedback", 4000, true) : std::nullopt;
    if (!feedback) return;
    if (stars->size() != 1 || (*stars)[0] < '0' || (*stars)[0] > '5') {
        HttpReply::Refuse(res, 400, "stars: expected a whole number from 0 to 5");
        return;
    }
    if (feedback->empty()) {
        HttpReply::Refuse(res, 400, "feedback: the text is empty");
        return;
    }
    store_->InsertReview({*appBundle, (*stars)[0] - '0', *appVersion, *platform, *feedback});
    HttpReply::Json(res, {{"stored", true}});
}

void ServicesServer::Picture(const Request& req, Response& res) {
    const std::string name = req.matches[1];
    if (!IsPictureName(name)) {
        HttpReply::Refuse(res, 400, "a picture name is letters, digits, _ - and single dots");
        return;
    }
    const std::filesystem::path file = options_.picturesDir / name;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        HttpReply::Refuse(res, 404, "there is no picture named " + name);
        return;
    }
    if (size > kMaxPictureBytes) {
        HttpReply::Refuse(res, 500, "the picture is too large to serve");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string ext = file.extension().string();
    const char* type = ext == ".png"                       ? "image/png"
                       : (ext == ".jpg" || ext == ".jpeg") ? "image/jpeg"
                                                           : "application/octet-stream";
    res.set_content(std::move(bytes), type);
}

void ServicesServer::AdminValues(const Request& req, Response& res) {
    if (options_.adminToken.empty()) {
        HttpReply::Refuse(res, 403, "the admin endpoint is off: no credential is set");
        return;
    }
    const std::optional<std::string> token = HttpReply::BearerToken(req);
    if (!token || !SameSecret(*token, options_.adminToken)) {
        HttpReply::Refuse(res, 401, "the admin credential is missing or wrong");
        return;
    }
    const std::string environment = req.matches[1], store = req.matches[2];
    if (!ValuesFile::IsName(environment) || !ValuesFile::IsName(store)) {
        HttpReply::Refuse(res, 400, "environment and store: expected 1 to 64 of A-Z a-z 0-9 _ . -");
        return;
    }
    const auto body = JsonBody(req, res);
    if (!body) return;
    if (!body->contains("values") || !(*body)["values"].is_object()) {
        HttpReply::Refuse(res, 400, "values: expected an object");
        return;
    }
    if (!store_->SetStoreValues(environment, store, (*body)["values"])) {
        HttpReply::Refuse(res, 404, "there is no environment with the id " + environment);
        return;
    }
    HttpReply::Json(res, {{"environmentId", environment}, {"store", store}});
}

}  // namespace formrun_services
