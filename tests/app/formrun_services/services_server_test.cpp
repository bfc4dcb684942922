// formrun-services on a real loopback socket: every endpoint's path, every kind of bad request
// (a 4xx with a reason, and the server still answering), and the watched values file.
#include "services_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/formrun_services/services_server_fixture.h"
#include "server_settings.h"

namespace {

using nlohmann::json;
using testing_support::ServicesServerFixture;

// The values test edits `environments[0]` and reads the change back through this id, so the id
// must be that of the first environment in the shipped values.
constexpr const char* kEnvironment = "6c1f4a52-9d3e-4b7a-8f21-3a5e0c9b7d14";
// The values test sends this string without its last letter and expects 401; if it changes, the
// near miss there must change with it.
constexpr const char* kAdmin = "admin-credential-for-tests";

// The parameter of the suite. A further store needs its own branch in the fixture's constructor
// and its own name where the suite is instantiated.
enum class Store { kSqlite, kPostgres };

// Every case on each store: the SQLite file and a PostgreSQL database of a throwaway cluster.
class ServicesServerTest : public ::testing::TestWithParam<Store> {
protected:
    // gtest builds a new object for each case, so every case starts with its own server and empty
    // tables. The port is asked from the running server because the fixture binds port 0 and the
    // system picks a free one.
    ServicesServerTest()
        : cluster_(GetParam() == Store::kPostgres
                       ? std::make_unique<testing_support::PostgresCluster>()
                       : nullptr),
          fixture_(kAdmin, {}, cluster_ ? cluster_->NewDatabase() : ""),
          client_("127.0.0.1", fixture_.server().port()) {}

    // Each call makes a new user with a new token, so a test that needs one user throughout keeps
    // the first answer.
    std::string SignIn() {
        auto res = client_.Post("/api/v1/auth/anonymous");
        EXPECT_TRUE(res && res->status == 200);
        return json::parse(res->body)["token"];
    }
    httplib::Headers Bearer(const std::string& token) {
        return {{"Authorization", "Bearer " + token}};
    }
    // Returns the whole answer, so callers pick out "values" themselves. With no answer the
    // failure is recorded and a null value comes back, as there is no body to parse.
    json Config(const std::string& token, const std::string& store) {
        const json body = {{"environmentId", kEnvironment},
                           {"store", store},
                           {"userAttributes", json::object()},
                           {"appAttributes", json::object()}};
        auto res = client_.Post("/api/v1/config", Bearer(token), body.dump(), "application/json");
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        return res ? json::parse(res->body) : json();
    }

    // The order of these three matters: members are built from top to bottom and destroyed from
    // bottom to top. The cluster thus outlives the server that uses its database, and the client
    // is made once the server has a port.
    std::unique_ptr<testing_support::PostgresCluster> cluster_;
    ServicesServerFixture fixture_;
    httplib::Client client_;
};

// Runs each TEST_P twice, under names such as
// EachStore/ServicesServerTest.ValuesFollowTheWatchedFileAndTheAdminEndpoint/Sqlite. The plain
// TEST cases further down are not repeated.
INSTANTIATE_TEST_SUITE_P(EachStore, ServicesServerTest,
                         testing::Values(Store::kSqlite, Store::kPostgres),
                         [](const testing::TestParamInfo<Store>& info) {
                             // gtest needs a different name for each parameter. Whatever is not
                             // kSqlite becomes "Postgres" here, so a third store would clash with
                             // the second until it gets a name.
                             return info.param == Store::kSqlite ? "Sqlite" : "Postgres";
                         });

TEST_P(ServicesServerTest, StartSignInConfigPerFlavourAndPictures) {
    auto start = client_.Post("/api/v1/services/start", R"({"environment":"production"})",
                              "application/json");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->status, 200);
    auto unknown =
        client_.Post("/api/v1/services/start", R"({"environment":"staging"})", "application/json");
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(client_.Post("/api/v1/services/start")->status, 200);  // no options: production

    const std::string token = SignIn();
    EXPECT_EQ(token.size(), 64u);
    // The second sign-in also adds a second user, so the loop over the digests has two rows to
    // look at.
    EXPECT_NE(token, SignIn());
    // Only a digest of the token is kept.
    for (const std::string& hash : fixture_.Column("SELECT token_hash FROM users"))
        EXPECT_NE(hash, token);

    const json google = Config(token, "google")["values"];
    const json amazon = Config(token, "amazon")["values"];
    EXPECT_EQ(google["google_eventname"], "cross_spring");
    EXPECT_EQ(amazon["amazon_rateusbuttonbehavior"], 2);
    // rfind with position 0 can match only at the start: "google_eventname" gives 0, while
    // "amazon_eventname" gives npos and fails. This proves that neither flavour is sent the
    // other's keys.
    for (const auto& [key, value] : google.items()) EXPECT_EQ(key.rfind("google_", 0), 0u) << key;
    for (const auto& [key, value] : amazon.items()) EXPECT_EQ(key.rfind("amazon_", 0), 0u) << key;
    // A well-formed store name without values is no error: the answer is 200 with an empty object.
    // A malformed name such as "a/.." gets a 400 in the test of bad requests.
    EXPECT_EQ(Config(token, "other")["values"], json::object());

    auto picture = client_.Get("/api/v1/pictures/cross-promo-spring.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // The first byte of a PNG file is 0x89, not a letter, so the readable part of the signature is
    // at positions 1 to 3.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
}

TEST_P(ServicesServerTest, EventsDocumentsAndReviewsAreStoredOnceEach) {
    const std::string token = SignIn();
    // The second event leaves out "params" and "time" and is still counted as new, so both are
    // optional. An event without an id is refused in the test of bad requests.
    const json batch = {{"events",
                         {{{"id", "e-1"},
                           {"name", "Level1_level_played_google"},
                           {"params", {{"level", "Level1"}}},
                           {"time", 1}},
                          {{"id", "e-2"}, {"name", "other"}}}}};
    auto first =
        client_.Post("/api/v1/analytics/events", Bearer(token), batch.dump(), "application/json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(json::parse(first->body)["new"], 2);
    // A batch sent again (its answer was lost) adds nothing.
    auto again =
        client_.Post("/api/v1/analytics/events", Bearer(token), batch.dump(), "application/json");
    EXPECT_EQ(json::parse(again->body)["new"], 0);
    // The table has to agree with the answers: two rows after two sends of two events, not four.
    EXPECT_EQ(fixture_.Count("analytics_events"), 2);
    EXPECT_EQ(fixture_.Column("SELECT params_json FROM analytics_events WHERE event_id='e-1'")[0],
              R"({"level":"Level1"})");

    httplib::Headers documentHeaders = Bearer(token);
    documentHeaders.emplace("mainorigin", "desktop");
    auto doc = client_.Post("/api/v1/analytics/formrun/event", documentHeaders,
                            "q83vEjRWeJA=", "text/plain");
    EXPECT_EQ(doc->status, 200);
    // The document is kept as the text that arrived, without decoding its base64.
    EXPECT_EQ(fixture_.Column("SELECT body FROM collection_documents")[0], "q83vEjRWeJA=");

    auto review = client_.Post("/api/v1/reviews",
                               "appBundle=app&stars=2&appVersion=1.0&platform=amazon&feedback="
                               "Too%20hard%20%E2%80%94%20%22level%202%22",
                               "application/x-www-form-urlencoded");
    EXPECT_EQ(review->status, 200) << review->body;
    // The form's escapes must be decoded to bytes before storing: %20 becomes a space, %22 a
    // quote, and %E2%80%94 the three UTF-8 bytes of one dash.
    EXPECT_EQ(fixture_.Column("SELECT feedback FROM reviews")[0],
              "Too hard \xE2\x80\x94 \"level 2\"");
}

TEST_P(ServicesServerTest, BadRequestsGetAReasonAndTheServerKeepsServing) {
    const std::string token = SignIn();
    // Leaves out both attribute objects, unlike Config above. The case of the unknown environment
    // still gets as far as its 404, so they may be absent.
    auto ConfigBody = [](const std::string& environment, const std::string& store) {
        return json({{"environmentId", environment}, {"store", store}}).dump();
    };
    // 2 << 20 is 2,097,152 bytes, which has to stay above the server's limit on a body for the 413
    // to come.
    const std::string big(2 << 20, 'a');
    // `send` only holds the request; the loop below makes it, so a failure can be reported under
    // the case's name. The lambdas capture the token, the big body and ConfigBody by reference and
    // must run while these are in scope.
    struct Case {
        const char* name;
        std::function<httplib::Result()> send;
        int status;
    };
    const std::vector<Case> cases = {
        {"no such path", [&] { return client_.Get("/api/v2/nothing"); }, 404},
        {"config without sign-in",
         [&] {
             // Environment "x" does not exist either, yet 401 is expected and not 404: the sign-in
             // is checked before the environment is looked up.
             return client_.Post("/api/v1/config", ConfigBody("x", "google"), "application/json");
         },
         401},
        {"config with a made-up token",
         [&] {
             return client_.Post("/api/v1/config", Bearer("f00"), ConfigBody("x", "google"),
                                 "application/json");
         },
         401},
        {"config of an unknown environment",
         [&] {
             return client_.Post("/api/v1/config", Bearer(token), ConfigBody("nope", "google"),
                                 "application/json");
         },
         404},
        {"config with a strange store",
         [&] {
             // The token and environment are good here, so the store's name alone can cause the
             // 400.
             return client_.Post("/api/v1/config", Bearer(token), ConfigBody(kEnvironment, "a/.."),
                                 "application/json");
         },
         400},
        {"config with attributes that are not objects",
         [&] {
             const json body = {
                 {"environmentId", kEnvironment}, {"store", "google"}, {"userAttributes", 3}};
             return client_.Post("/api/v1/config", Bearer(token), body.dump(), "application/json");
         },
         400},
        {"garbage JSON",
         [&] {
             return client_.Post("/api/v1/analytics/events", Bearer(token), "{\"events\":[",
                                 "application/json");
         },
         400},
        {"an event without an id",
         [&] {
             return client_.Post("/api/v1/analytics/events", Bearer(token),
                                 R"({"events":[{"name":"x"}]})", "application/json");
         },
         400},
        {"too many events",
         [&] {
             json many = {{"events", json::array()}};
             // Makes 501 events with the ids 0 to 500. They all differ, so the batch cannot shrink
             // by dropping duplicates before it is counted.
             for (int i = 0; i < 501; ++i)
                 many["events"].push_back({{"id", std::to_string(i)}, {"name", "n"}});
             return client_.Post("/api/v1/analytics/events", Bearer(token), many.dump(),
                                 "application/json");
         },
         400},
        {"a 2 MB body",
         [&] { return client_.Post("/api/v1/reviews", big, "application/x-www-form-urlencoded"); },
         413},
        {"a document without a sign-in",
         [&] {
             return client_.Post("/api/v1/analytics/formrun/event", {{"mainorigin", "d"}}, "q83v",
                                 "text/plain");
         },
         401},
        {"a document without its origin",
         [&] {
             return client_.Post("/api/v1/analytics/formrun/event", Bearer(token), "q83v",
                                 "text/plain");
         },
         400},
        {"a document that is not cipher text",
         [&] {
             // Sign-in and origin are both present, which leaves the body as the reason for the
             // 400: braces and quotes are not in the base64 alphabet.
             httplib::Headers headers = Bearer(token);
             headers.emplace("mainorigin", "d");
             return client_.Post("/api/v1/analytics/formrun/event", headers, "{\"a\":1}",
                                 "text/plain");
         },
         400},
        {"nine stars",
         [&] {
             return client_.Post("/api/v1/reviews", "stars=9&feedback=x",
                                 "application/x-www-form-urlencoded");
         },
         400},
        {"a review without feedback",
         [&] {
             return client_.Post("/api/v1/reviews", "stars=3", "application/x-www-form-urlencoded");
         },
         400},
        {"feedback that is not UTF-8",
         [&] {
             // The bytes FF and FE never occur in UTF-8, so the text is invalid once its escapes
             // are decoded.
             return client_.Post("/api/v1/reviews", "stars=3&feedback=%FF%FE",
                                 "application/x-www-form-urlencoded");
         },
         400},
        {"a picture name climbing out",
         [&] { return client_.Get("/api/v1/pictures/..%2F..%2Fservices.db"); }, 404},
        {"a picture name of dots", [&] { return client_.Get("/api/v1/pictures/.."); }, 400},
        {"a picture that is not there", [&] { return client_.Get("/api/v1/pictures/none.png"); },
         404},
        {"admin without the credential",
         [&] {
             return client_.Put(
                 ("/api/v1/admin/config/" + std::string(kEnvironment) + "/google").c_str(),
                 R"({"values":{}})", "application/json");
         },
         401},
    };
    for (const Case& c : cases) {
        const httplib::Result res = c.send();
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
        // With exceptions turned off, a body that is not JSON gives a discarded value. The check
        // below then fails with the case's name and the body instead of a bare parse exception.
        const json body = json::parse(res->body, nullptr, false);
        ASSERT_TRUE(body.is_object() && body.contains("error")) << c.name << ": " << res->body;
        EXPECT_FALSE(body["error"].get<std::string>().empty()) << c.name;
    }
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty: no refused
    // request may leave a row behind, not even part of a batch.
    EXPECT_EQ(fixture_.Count("reviews") + fixture_.Count("collection_documents") +
                  fixture_.Count("analytics_events"),
              0);
    EXPECT_EQ(client_.Get("/api/v1/health")->status, 200);
}

TEST_P(ServicesServerTest, ValuesFollowTheWatchedFileAndTheAdminEndpoint) {
    const std::string token = SignIn();
    json values = fixture_.ShippedValues();
    values["environments"][0]["stores"]["google"]["google_thirdevent"] = "rate_prompt_b";
    fixture_.WriteValues(values);
    EXPECT_EQ(Config(token, "google")["values"]["google_thirdevent"], "rate_prompt_b");

    // A broken file changes nothing.
    fixture_.WriteValuesText("{\"version\": 1, \"environments\": [");
    // The text breaks off inside an array, so no json value could hold it and WriteValuesText is
    // used. It sleeps for three of the watcher's intervals, after which the last good value must
    // still be served.
    EXPECT_EQ(Config(token, "google")["values"]["google_thirdevent"], "rate_prompt_b");

    const std::string path = "/api/v1/admin/config/" + std::string(kEnvironment) + "/amazon";
    auto wrong = client_.Put(path.c_str(), Bearer("admin-credential-for-test"),
                             R"({"values":{"amazon_eventname":"x"}})", "application/json");
    EXPECT_EQ(wrong->status, 401);
    auto put = client_.Put(path.c_str(), Bearer(kAdmin), R"({"values":{"amazon_eventname":"x"}})",
                           "application/json");
    EXPECT_EQ(put->status, 200) << put->body;
    // Compares the whole set: a PUT replaces the store's values and does not merge, so the shipped
    // "amazon_rateusbuttonbehavior" is gone.
    EXPECT_EQ(Config(token, "amazon")["values"], json({{"amazon_eventname", "x"}}));
    EXPECT_EQ(Config(token, "google")["values"]["google_thirdevent"], "rate_prompt_b");
}

TEST(ServicesServerAdmin, WithoutACredentialTheAdminEndpointIsOff) {
    ServicesServerFixture fixture;
    httplib::Client client("127.0.0.1", fixture.server().port());
    // A server without a credential answers 403, not the 401 that a wrong credential gets, and a
    // Bearer header with no token after it must not count as a match.
    auto res = client.Put("/api/v1/admin/config/x/google", {{"Authorization", "Bearer "}},
                          R"({"values":{}})", "application/json");
    EXPECT_EQ(res->status, 403);
    EXPECT_THROW(
        {
            formrun_services::ServerOptions o;
            o.dataDir = fixture.folder() / "other";
            o.adminToken = "short";
            formrun_services::ServicesServer s(o);
        },
        std::runtime_error);
}

TEST(ServicesServerStart, APicturesFolderThatIsMissingIsSaidAtStart) {
    ServicesServerFixture fixture;
    // The first round names a folder that exists and must log nothing about "no-pictures"; the
    // second names the missing one. A missing folder is reported but does not stop the
    // constructor.
    for (const bool missing : {false, true}) {
        formrun_services::ServerOptions o;
        o.dataDir = fixture.folder() / "other";
        o.picturesDir = missing ? fixture.folder() / "no-pictures" : fixture.folder();
        // The capture has to start before the constructor, which writes the message. The inner
        // scope ends the server before the log is read and before the next round opens the same
        // data folder.
        testing::internal::CaptureStderr();
        { formrun_services::ServicesServer s(o); }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find((fixture.folder() / "no-pictures").string() + " is not a folder") !=
                      std::string::npos,
                  missing)
            << log;
    }
}

// The browser version's page calls from an origin of its own: only the allowed origins are
// answered (their preflights too) with the headers that let the page read the answer.
TEST(ServicesServerCrossOrigin, AllowedOriginsAreAnsweredAndOthersRefused) {
    // Has to match an entry of the settings below exactly; the table shows that the same host on
    // port 8081 is refused.
    constexpr const char* kPage = "http://localhost:8080";
    // The origins from the settings file, as the server's other settings.
    testing_support::TempFolder folder;
    const std::filesystem::path settings = folder.path() / "settings.json";
    std::ofstream(settings) << R"({"version": 1,
        "allowedOrigins": ["http://127.0.0.1:9000", "http://localhost:8080"]})";
    // The fixture calls this while it is being constructed, before it makes the server, so the
    // origins are in the options from the start.
    ServicesServerFixture fixture("", [&](formrun_services::ServerOptions& o) {
        formrun_services::ServerSettings::Apply(settings, o);
    });
    httplib::Client client("127.0.0.1", fixture.server().port());
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        const char* origin;  // empty: no Origin header
        int status;
        bool allowed;  // answered with Access-Control-Allow-Origin: the origin
    };
    // An allowed page gets the header on its 401 and 404 answers too, since a browser would
    // otherwise hide the reason from the page.
    const Case cases[] = {
        {"the desktop game sends no origin", "POST", "/api/v1/auth/anonymous", "", 200, false},
        {"an allowed page", "POST", "/api/v1/auth/anonymous", kPage, 200, true},
        {"an allowed page reads a picture", "GET", "/api/v1/pictures/none.png", kPage, 404, true},
        {"an allowed page's refused request", "POST", "/api/v1/config", kPage, 401, true},
        {"an allowed page's preflight", "OPTIONS", "/api/v1/config", kPage, 204, true},
        {"a preflight of a path that is no endpoint", "OPTIONS", "/api/v2/x", kPage, 404, false},
        {"another origin", "POST", "/api/v1/auth/anonymous", "http://elsewhere.example", 403,
         false},
        {"another port of an allowed host", "POST", "/api/v1/auth/anonymous",
         "http://localhost:8081", 403, false},
        {"another origin's preflight", "OPTIONS", "/api/v1/config", "http://elsewhere.example", 403,
         false},
        {"an OPTIONS with no origin is no preflight", "OPTIONS", "/api/v1/config", "", 404, false},
    };
    for (const Case& c : cases) {
        // Built by hand because the method comes from the table and a preflight needs the headers
        // a browser would add to its OPTIONS.
        httplib::Request req;
        req.method = c.method;
        req.path = c.path;
        if (*c.origin) req.headers.emplace("Origin", c.origin);
        if (req.method == "OPTIONS") {
            req.headers.emplace("Access-Control-Request-Method", "POST");
            req.headers.emplace("Access-Control-Request-Headers", "authorization,content-type");
        }
        const httplib::Result res = client.send(req);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
        // An absent header reads as an empty string, so this one line checks both outcomes. An
        // allowed origin must come back exactly as sent, so "*" would fail.
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
            << c.name;
        // The answer depends on the Origin header, and Vary tells caches not to hand one origin's
        // answer to another.
        if (*c.origin && c.status != 404) {
            EXPECT_EQ(res->get_header_value("Vary"), "Origin") << c.name;
        }
        if (!c.allowed) {
            for (const auto& [name, value] : res->headers)
                EXPECT_NE(name.rfind("Access-Control-", 0), 0u) << c.name << ": " << name;
        }
        if (c.status == 204) {
            const std::string headers = res->get_header_value("Access-Control-Allow-Headers");
            for (const char* needed : {"Content-Type", "Authorization", "mainorigin"})
                EXPECT_NE(headers.find(needed), std::string::npos) << needed;
            EXPECT_NE(res->get_header_value("Access-Control-Allow-Methods").find("POST"),
                      std::string::npos);
        }
    }
    // These are the desktop game's and the allowed page's. The two POSTs refused with 403 went to
    // the same path, so the origin must be checked before a user is made.
    EXPECT_EQ(fixture.Count("users"), 2);  // the two sign-ins that were let through
}

}  // namespace
