/*
 * Turns HTTP requests into store reads and writes. BodyCap() gives the size limit for a path, and
 * Handle() settles cross-origin matters itself and posts the rest to the work pool. There
 * Dispatch() looks the path up in the endpoint table that the constructor fills, and calls the
 * handler. A handler writes its own refusal into the response and returns, while store failures
 * travel as exceptions to Dispatch(), which picks the status. Request threads share the store, the
 * rate limiters and the endpoint table, which stays unchanged once the constructor is done.
 */
#include "services_server.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/storage/json_field.h"
#include "http_reply.h"
#include "postgres_services_store.h"
#include "request_fields.h"
#include "sqlite_services_store.h"

namespace formrun_services {

namespace {

namespace http = boost::beast::http;
using Fields = RequestFields;

constexpr const char* kSqlitePrefix = "sqlite:";

// Both schemes are accepted because PostgreSQL's own client library takes either spelling. The
// constructor uses this twice: to validate the option and to choose the store.
bool IsPostgres(const std::string& url) {
    return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

// Seconds a client is told to wait before it sends again what the database could not take.
constexpr const char* kRetryAfterSeconds = "1";

}  // namespace

// The limiters, pool and HTTP server are built from options_, not from the parameter, which has
// been moved from by then. This relies on options_ being declared first in the class, since
// members are built in declaration order. http_ receives *this before the store and the endpoint
// table exist, so nothing may be served until the constructor has finished; listening starts only
// in Bind().
ServicesServer::ServicesServer(ServerOptions options)
    : options_(std::move(options)),
      signUps_(options_.quotas.signUpsPerAddress),
      reviews_(options_.quotas.reviewsPerAddress),
      playerEvents_(options_.quotas.eventsPerPlayer),
      addressEvents_(options_.quotas.eventsPerAddress),
      playerDocuments_(options_.quotas.documentsPerPlayer),
      addressDocuments_(options_.quotas.documentsPerAddress),
      pictures_(options_.picturesDir),
      crossOrigin_(options_.allowedOrigins),
      pool_(options_.threads, options_.maxWaiting),
      http_(*this, options_.http, options_.tls) {
    // An empty credential passes on purpose, as it switches the admin endpoint off. A set one
    // needs 16 characters: 15 stop the server from being built.
    if (!options_.adminToken.empty() && options_.adminToken.size() < kMinAdminTokenLength)
        throw std::runtime_error("the admin credential must be at least " +
                                 std::to_string(kMinAdminTokenLength) + " characters");
    // An empty setting is allowed and means SQLite in the data folder. Anything else without a
    // known prefix, such as a bare file path, throws here instead of being taken for a file name.
    if (!options_.database.empty() && !IsPostgres(options_.database) &&
        !options_.database.starts_with(kSqlitePrefix))
        throw std::runtime_error("--database takes sqlite:PATH or postgresql://...");
    if (IsPostgres(options_.database)) {
        store_ = std::make_unique<PostgresServicesStore>(options_.database,
                                                         options_.databaseConnections);
    } else {
        const std::filesystem::path file = databaseFile();
        std::error_code ec;
        // A bare file name has no parent folder, and asking to create an empty path would report
        // an error, so that case is skipped. A folder that already exists is not an error.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (ec)
            throw std::runtime_error("cannot create " + file.parent_path().string() + ": " +
                                     ec.message());
        store_ = std::make_unique<SqliteServicesStore>(file, options_.storage);
    }
    // Served as they are asked for, so a mistyped folder would only show as 404s much later.
    if (std::error_code ec; !std::filesystem::is_directory(options_.picturesDir, ec))
        engine::Log::Warning("the pictures folder {} is not a folder: every picture answers 404",
                             options_.picturesDir.string());
    // Each pattern is compiled once here and must match the whole path, so the patterns need no
    // anchors. A cap of 0 marks an endpoint that takes no body. Request threads read this table
    // without a lock, so entries must not be added once the server listens.
    const auto add = [this](http::verb method, const char* pattern, std::size_t cap,
                            Handler handler) {
        endpoints_.push_back({method, std::regex(pattern), cap, handler});
    };
    add(http::verb::get, "/api/v1/health", 0, &ServicesServer::Health);
    // A page's connectivity probe can only ask for the address's root: it gets the health answer.
    add(http::verb::get, "/", 0, &ServicesServer::Health);
    add(http::verb::post, "/api/v1/services/start", kMaxRequestBody,
        &ServicesServer::StartServices);
    add(http::verb::post, "/api/v1/auth/anonymous", kMaxRequestBody, &ServicesServer::SignIn);
    add(http::verb::post, "/api/v1/config", kMaxRequestBody, &ServicesServer::Config);
    // This cannot be confused with the next pattern: that one needs a further segment and ends in
    // "event", so "/api/v1/analytics/events" matches only here and "/api/v1/analytics/abc/event"
    // only there.
    add(http::verb::post, "/api/v1/analytics/events", kMaxEventsBody, &ServicesServer::Events);
    add(http::verb::post, "/api/v1/analytics/([A-Za-z0-9_-]{1,64})/event", kMaxDocumentBody,
        &ServicesServer::CollectionDocument);
    add(http::verb::post, "/api/v1/reviews", kMaxReviewBody, &ServicesServer::ReviewForm);
    // The capture takes any text without a slash, even none, so that a bad name reaches the
    // handler and gets a 400 with a reason instead of "no such endpoint". The admin pattern below
    // does the same for its two names.
    add(http::verb::get, "/api/v1/pictures/([^/]*)", 0, &ServicesServer::Picture);
    add(http::verb::put, "/api/v1/admin/config/([^/]*)/([^/]*)", kMaxRequestBody,
        &ServicesServer::AdminValues);
}

// Stops while all members are still whole, because requests under way use the store and the
// limiters. After an explicit Stop() this is a second call, so http_ and pool_ have to bear being
// stopped twice.
ServicesServer::~ServicesServer() {
    Stop();
}

// Returns the first entry whose method and whole path match, or null. The pointer leads into
// endpoints_ and stays good because the table no longer grows. The captures in `match` point into
// `path`, so the caller must keep that string alive and unchanged while it reads them.
const ServicesServer::Endpoint* ServicesServer::Find(http::verb method, const std::string& path,
                                                     std::smatch* match) const {
    std::smatch ignored;
    for (const Endpoint& e : endpoints_)
        if (e.method == method && std::regex_match(path, match ? *match : ignored, e.pattern))
            return &e;
    return nullptr;
}

// Nothing means that no endpoint has this method and path, which differs from 0, an endpoint
// without a body. A GET on the reviews path gives nothing, a POST there gives 16 KiB.
std::optional<std::size_t> ServicesServer::BodyCap(http::verb method, std::string_view path) const {
    // A page's preflight asks about any endpoint's path, with no body.
    if (method == http::verb::options) {
        for (const Endpoint& e : endpoints_)
            if (std::regex_match(path.begin(), path.end(), e.pattern)) return 0;
        return std::nullopt;
    }
    // The temporary string is gone after this statement. That is harmless only because no captures
    // are asked for; the pattern and the cap live in the table.
    const Endpoint* e = Find(method, std::string(path), nullptr);
    if (!e) return std::nullopt;
    return e->bodyCap;
}

void ServicesServer::Handle(Request request, Respond respond) {
    // Preflights and refused origins are answered here, without taking a request thread.
    if (std::optional<Response> answer = crossOrigin_.Answer(request))
        return respond(std::move(*answer));
    // The request is held by a shared pointer so that the posted job can be copied and this
    // function can still read the request when the pool declines it. For the same reason `respond`
    // is copied into the job and not moved.
    auto shared = std::make_shared<Request>(std::move(request));
    if (!pool_.TryPost([this, shared, respond] {
            Response res;
            Dispatch(*shared, res);
            crossOrigin_.Admit(*shared, res);
            respond(std::move(res));
        })) {
        // A full pool is answered at once on the calling thread, so a flood of requests does not
        // pile up without bound. The refusal goes through Admit() just as the pool's answers do.
        Response busy = HttpReply::Refusal(503, "the server is busy; try again");
        crossOrigin_.Admit(*shared, busy);
        respond(std::move(busy));
    }
}

// Runs on a pool thread. The handler's exceptions end here and become a status, and their text
// goes to the log, not to the client.
void ServicesServer::Dispatch(Request& req, Response& res) {
    std::smatch match;
    const Endpoint* e = Find(req.method(), req.path, &match);
    if (!e) return HttpReply::Refuse(res, 404, "no such endpoint");
    // Copied as strings, since the captures only point into req.path. Index 0 is the whole path,
    // so handlers read their first capture from matches[1]: for "/api/v1/pictures/a.png" that is
    // "a.png".
    for (const auto& m : match) req.matches.push_back(m.str());
    try {
        (this->*(e->handler))(req, res);
    } catch (const StoreError& error) {
        // StoreError derives from std::runtime_error, so its handler has to stand before the
        // general one, or each store failure would become a 500. A full store gives 507 without
        // Retry-After, as waiting a second is unlikely to bring room; other failures give 503 with
        // it.
        if (error.full()) {
            HttpReply::Refuse(res, 507,
                              "the server's storage is full: nothing was stored; try "
                              "again later");
        } else {
            engine::Log::Error("database: {}", error.what());
            HttpReply::Refuse(res, 503, "the database is busy or unreachable; try again");
            res.headers.emplace_back("Retry-After", kRetryAfterSeconds);
        }
    } catch (const std::exception& error) {
        engine::Log::Error("request {}: {}", req.path, error.what());
        HttpReply::Refuse(res, 500, "internal error");
    }
}

int ServicesServer::Bind() {
    // A port_ of 0 means not bound yet, so a second call returns the same port and does not listen
    // again. When the option asks for any free port, the number Listen() returns is the one to
    // tell clients.
    if (port_ == 0) port_ = http_.Listen(options_.host, options_.port);
    return port_;
}

void ServicesServer::Start() {
    Bind();
    // Made after the bind, so a port that cannot be had throws before the file is touched, and
    // before http_.Start(), so the file is read before requests are accepted. A repeated Start()
    // keeps the existing watcher. It refers to the store, and being declared after store_ it is
    // destroyed first.
    if (!watcher_ && !options_.valuesFile.empty())
        watcher_ = std::make_unique<ValuesFileWatcher>(options_.valuesFile, *store_);
    http_.Start();
}

void ServicesServer::Run() {
    Start();
    std::unique_lock lock(mutex_);
    // The flag makes the wait proof against false wake-ups and against a Stop() that came before
    // it. It is never set back, so Run() on a stopped server returns without waiting.
    stopped_.wait(lock, [&] { return stopping_; });
}

void ServicesServer::Stop() {
    // The connections first, so no new request comes; then the requests under way finish.
    http_.Stop();
    // Must not be called from a request handler: it waits for the requests under way, and so would
    // wait for its own caller.
    pool_.Stop();
    // The flag is changed under the mutex so that Run() cannot test it, miss the change and then
    // sleep through the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    stopped_.notify_all();
}

// Useful only after Bind(): until then the port in the text is 0.
std::string ServicesServer::BaseUrl() const {
    return std::string(http_.tls() ? "https://" : "http://") + options_.host + ":" +
           std::to_string(port_);
}

std::filesystem::path ServicesServer::databaseFile() const {
    // Cuts the seven characters of the prefix, so "sqlite:data/a.db" gives "data/a.db". For any
    // other setting, a PostgreSQL one included, the result is the default path, so it means
    // something only when the store is SQLite.
    if (options_.database.starts_with(kSqlitePrefix))
        return options_.database.substr(std::string_view(kSqlitePrefix).size());
    return options_.dataDir / SqliteServicesStore::kDatabaseFile;
}

// On false the 429 is already in `res`, and the caller must return without touching the store.
// Units let one request count for more than one: a batch of 200 events takes 200.
bool ServicesServer::Within(RateLimiter& quota, const std::string& key, double units,
                            Response& res) {
    if (quota.Take(key, units)) return true;
    HttpReply::Refuse(res, 429, "too many requests from this client; try again later");
    // A wait that comes out as 0 seconds is sent as 1, so that a refused client is never told to
    // come back immediately.
    res.headers.emplace_back("Retry-After",
                             std::to_string(std::max(1, quota.SecondsUntil(key, units))));
    return false;
}

// Nothing means the 401 is already written. A store failure is not taken for a bad token: it
// leaves as an exception, so a client is not told to sign in again because the database is down.
std::optional<std::string> ServicesServer::SignedInUser(const Request& req, Response& res) {
    const std::optional<std::string> token = HttpReply::BearerToken(req);
    std::optional<std::string> user;
    // The length check spares the store from hashing and looking up oversized text. Tokens made by
    // the SQLite store have 64 characters, well within 128.
    if (token && token->size() <= 128) user = store_->UserOfToken(*token);
    if (!user) HttpReply::Refuse(res, 401, "sign in first (Authorization: Bearer <token>)");
    return user;
}

// The unhealthy states also carry a failing status, so a probe that reads only the code sees them.
// Asking a full store whether it is still full makes it try a small write, so a health check can
// itself discover that room came back.
void ServicesServer::Health(const Request&, Response& res) {
    if (!store_->Reachable()) {
        HttpReply::Json(res,
                        {{"ok", false},
                         {"status", "database unreachable"},
                         {"error", "the database does not answer: requests get 503"}},
                        503);
        res.headers.emplace_back("Retry-After", kRetryAfterSeconds);
    } else if (store_->StorageFull())
        HttpReply::Json(res,
                        {{"ok", false},
                         {"status", "storage full"},
                         {"error", "the server's storage is full: writes are refused"}},
                        507);
    else
        HttpReply::Json(res, {{"ok", true}, {"status", "ready"}});
}

// Needs no sign-in. A missing body, or one without "environment", means "production". The lookup
// goes by environment name here, while Config() and AdminValues() take the id.
void ServicesServer::StartServices(const Request& req, Response& res) {
    std::string environment = "production";
    if (!req.body().empty()) {
        const auto body = Fields::JsonBody(req, res);
        if (!body) return;
        if (body->contains("environment")) {
            const nlohmann::json& name = (*body)["environment"];
            // The type test must come first: turning a JSON value that is not text into a string
            // throws, and the client would get a 500 instead of this 400.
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

void ServicesServer::SignIn(const Request& req, Response& res) {
    // There is no user yet, so the address is the only key to count by. The quota is taken before
    // Register(), so a refused request adds no user.
    if (!Within(signUps_, AddressKey(req.address), 1, res)) return;
    const ServicesStore::SignIn in = store_->Register();
    HttpReply::Json(res, {{"token", in.token}, {"userId", in.userId}});
}

void ServicesServer::Config(const Request& req, Response& res) {
    if (!SignedInUser(req, res)) return;
    const auto body = Fields::JsonBody(req, res);
    if (!body) return;
    // The attributes describe the player and the app to targeting rules; every player gets the
    // same values here, but they must be objects.
    for (const char* attributes : {"userAttributes", "appAttributes"}) {
        if (body->contains(attributes) && !(*body)[attributes].is_object()) {
            HttpReply::Refuse(res, 400, std::string(attributes) + ": expected an object");
            return;
        }
    }
    // A missing field, or one that is not text, becomes an empty string, so the single name check
    // below answers for all these cases.
    const nlohmann::json env = body->value("environmentId", nlohmann::json());
    const nlohmann::json flavour = body->value("store", nlohmann::json());
    const std::string environment = env.is_string() ? env.get<std::string>() : "";
    const std::string store = flavour.is_string() ? flavour.get<std::string>() : "";
    if (!ValuesFile::IsName(environment) || !ValuesFile::IsName(store)) {
        HttpReply::Refuse(res, 400,
                          "environmentId and store: expected 1 to 64 of A-Z a-z 0-9 _ . -");
        return;
    }
    // Nothing stands for an unknown environment and gives 404. A known environment without values
    // for this flavour is no error: the client gets an empty object.
    const std::optional<nlohmann::json> values = store_->StoreValues(environment, store);
    if (!values) {
        HttpReply::Refuse(res, 404, "there is no environment with the id " + environment);
        return;
    }
    HttpReply::Json(res, {{"environmentId", environment}, {"store", store}, {"values", *values}});
}

// The whole batch is checked before any quota is taken or any event stored, so one bad event
// refuses the batch and leaves nothing behind. The reason names its index, as in "events[3].time".
void ServicesServer::Events(const Request& req, Response& res) {
    const std::optional<std::string> user = SignedInUser(req, res);
    if (!user) return;
    const auto body = Fields::JsonBody(req, res);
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
        // The order of these tests matters: looking up a missing key in a const JSON object is
        // undefined behaviour, so contains() has to come before each access.
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() ||
            !Fields::IsEventId(e["id"])) {
            HttpReply::Refuse(res, 400, where + ".id: expected 1 to 64 of A-Z a-z 0-9 -");
            return;
        }
        if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty() ||
            e["name"].get<std::string>().size() > 200) {
            HttpReply::Refuse(res, 400, where + ".name: expected a text of 1 to 200 bytes");
            return;
        }
        // Left out, the parameters are stored as "{}"; an explicit null is refused, because it is
        // not an object.
        const nlohmann::json params = e.value("params", nlohmann::json::object());
        if (!params.is_object()) {
            HttpReply::Refuse(res, 400, where + ".params: expected an object");
            return;
        }
        // A missing time becomes 0, while 1.5 or a text is refused.
        const nlohmann::json time = e.value("time", nlohmann::json(0));
        if (!time.is_number_integer()) {
            HttpReply::Refuse(res, 400, where + ".time: expected whole milliseconds");
            return;
        }
        events.push_back({e["id"], e["name"], params.dump(), time.get<long long>()});
    }
    // Quotas count events, not requests, so splitting a queue into smaller batches gains nothing.
    // With the default 10,000 per player, 20 full batches of 500 use up the allowance.
    const double units = static_cast<double>(events.size());
    if (!Within(playerEvents_, *user, units, res) ||
        !Within(addressEvents_, AddressKey(req.address), units, res))
        return;
    const int added = store_->InsertEvents(*user, events);
    // "accepted" counts what was sent and "new" what was added. If two of three events were stored
    // before, the answer is 3 and 1, so a client can safely drop all three from its queue.
    HttpReply::Json(res, {{"accepted", events.size()}, {"new", added}});
}

void ServicesServer::CollectionDocument(const Request& req, Response& res) {
    const std::optional<std::string> user = SignedInUser(req, res);
    if (!user) return;
    // The header is client text that goes into the database, so its length and encoding are
    // checked here.
    const std::string origin = req.Header("mainorigin");
    if (origin.empty() || origin.size() > 64 || !HttpReply::IsUtf8(origin)) {
        HttpReply::Refuse(res, 400, "the mainorigin header is missing or longer than 64 bytes");
        return;
    }
    if (req.body().empty() || !Fields::IsBase64(req.body())) {
        HttpReply::Refuse(res, 400, "the body must be the document's Base64 cipher text");
        return;
    }
    if (!Within(playerDocuments_, *user, 1, res) ||
        !Within(addressDocuments_, AddressKey(req.address), 1, res))
        return;
    // The account is the path's capture, which the endpoint pattern has already held to 1 to 64
    // plain characters. The body is stored as sent, without being decoded.
    store_->InsertDocument(req.matches[1], origin, req.body());
    HttpReply::Json(res, {{"stored", true}});
}

void ServicesServer::ReviewForm(const Request& req, Response& res) {
    const std::optional<std::map<std::string, std::string>> form = Fields::FormFields(req.body());
    if (!form) {
        HttpReply::Refuse(res, 400, "the body must be a URL-encoded form");
        return;
    }
    // Each field is read only if the one before it was good, so the response holds the refusal of
    // the first bad field and no other. A present `feedback` therefore proves that all five are
    // present, which the dereferences below rely on.
    const auto appBundle = Fields::FormText(*form, res, "appBundle", 256, false);
    const auto appVersion =
        appBundle ? Fields::FormText(*form, res, "appVersion", 64, false) : std::nullopt;
    const auto platform =
        appVersion ? Fields::FormText(*form, res, "platform", 32, false) : std::nullopt;
    const auto stars = platform ? Fields::FormText(*form, res, "stars", 8, true) : std::nullopt;
    const auto feedback =
        stars ? Fields::FormText(*form, res, "feedback", 4000, true) : std::nullopt;
    if (!feedback) return;
    // The size is tested before the first character is read, so an empty text is refused too. "4"
    // passes and is stored as '4' - '0' = 4; "10" and "-1" fail on their length.
    if (stars->size() != 1 || (*stars)[0] < '0' || (*stars)[0] > '5') {
        HttpReply::Refuse(res, 400, "stars: expected a whole number from 0 to 5");
        return;
    }
    if (feedback->empty()) {
        HttpReply::Refuse(res, 400, "feedback: the text is empty");
        return;
    }
    if (!Within(reviews_, AddressKey(req.address), 1, res)) return;
    store_->InsertReview({*appBundle, (*stars)[0] - '0', *appVersion, *platform, *feedback});
    HttpReply::Json(res, {{"stored", true}});
}

void ServicesServer::Picture(const Request& req, Response& res) {
    const std::string name = req.matches[1];
    // The endpoint pattern lets through names such as "..", so this check must stand before the
    // name reaches the folder.
    if (!Fields::IsPictureName(name)) {
        HttpReply::Refuse(res, 400, "a picture name is letters, digits, _ - and single dots");
        return;
    }
    const auto picture = pictures_.Read(name);
    if (const auto* missing = std::get_if<PictureFolder::Missing>(&picture)) {
        // An oversized picture is a matter of the server's own folder, not of the request, hence
        // 500 and not 404.
        if (*missing == PictureFolder::Missing::TooLarge)
            HttpReply::Refuse(res, 500, "the picture is too large to serve");
        else
            HttpReply::Refuse(res, 404, "there is no picture named " + name);
        return;
    }
    // The comparison is case-sensitive: "a.png" goes out as image/png, "a.PNG" as
    // application/octet-stream.
    const std::string ext = std::filesystem::path(name).extension().string();
    res.contentType = ext == ".png"                       ? "image/png"
                      : (ext == ".jpg" || ext == ".jpeg") ? "image/jpeg"
                                                          : "application/octet-stream";
    res.body = std::get<std::shared_ptr<const std::string>>(picture);
    // One whole picture per request: byte ranges would let one request ask for it many times.
    res.headers.emplace_back("Accept-Ranges", "none");
}

void ServicesServer::AdminValues(const Request& req, Response& res) {
    // Checked before the credential, so that an empty setting can never be matched by an empty
    // token.
    if (options_.adminToken.empty()) {
        HttpReply::Refuse(res, 403, "the admin endpoint is off: no credential is set");
        return;
    }
    const std::optional<std::string> token = HttpReply::BearerToken(req);
    // The credential is settled before the names and the body are looked at, so a caller without
    // it learns nothing about which environments exist.
    if (!token || !Fields::SameSecret(*token, options_.adminToken)) {
        HttpReply::Refuse(res, 401, "the admin credential is missing or wrong");
        return;
    }
    const std::string environment = req.matches[1], store = req.matches[2];
    if (!ValuesFile::IsName(environment) || !ValuesFile::IsName(store)) {
        HttpReply::Refuse(res, 400, "environment and store: expected 1 to 64 of A-Z a-z 0-9 _ . -");
        return;
    }
    const auto body = Fields::JsonBody(req, res);
    if (!body) return;
    if (!body->contains("values") || !(*body)["values"].is_object()) {
        HttpReply::Refuse(res, 400, "values: expected an object");
        return;
    }
    // The object replaces all values of this flavour and is not merged: a key left out is gone. A
    // values file applied later that lists the same flavour replaces them in turn.
    if (!store_->SetStoreValues(environment, store, (*body)["values"])) {
        HttpReply::Refuse(res, 404, "there is no environment with the id " + environment);
        return;
    }
    HttpReply::Json(res, {{"environmentId", environment}, {"store", store}});
}

}  // namespace formrun_services
