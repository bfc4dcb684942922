// formrun-services against clients that do not play fair: requests no HTTP library would send,
// slow and idle connections, quotas, a full disk, pictures that are links, and one player's
// event ids meeting another's. Every refusal leaves the server answering.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/formrun_services/raw_http_client.h"
#include "app/formrun_services/services_server_fixture.h"

namespace {

using nlohmann::json;
using testing_support::RawHttpClient;
using testing_support::ServicesServerFixture;
using testing_support::TempFolder;

// Drives a server over loopback HTTP, checks the exact answer to each kind of misuse, and reads
// back what was stored. Each test builds its own fixture, and those that need a low limit set it
// in the options callback so that a few requests or milliseconds reach it. Ordinary requests go
// through httplib, while malformed and slow ones go through RawHttpClient, which sends its bytes
// unchanged. SignIn supplies the bearer token for player requests, and HealthStatus asks on a new
// connection whether the server still answers.
constexpr const char* kEnvironment = "6c1f4a52-9d3e-4b7a-8f21-3a5e0c9b7d14";

// Each call creates another anonymous player, which the quota and event id tests count on. A
// failed sign-in is recorded but does not end the test: the caller carries on with an empty token.
std::string SignIn(int port) {
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post("/api/v1/auth/anonymous");
    EXPECT_TRUE(res && res->status == 200);
    return res && res->status == 200 ? json::parse(res->body)["token"].get<std::string>() : "";
}

// The brackets balance, so the text is valid JSON and only its depth can be refused. Depth 2 gives
// [[]], and depth 80,000 gives 160,000 bytes.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Content-Length is counted from the body, so a request built here is framed correctly and must be
// refused for some other reason. extraHead is pasted in as it is, so each header line in it has to
// end with its own CRLF.
std::string Post(const std::string& path, const std::string& extraHead, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: t\r\n" + extraHead +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Returns 0 when no answer came, which no HTTP status equals, so a dead server fails the
// comparison instead of crashing the test on an empty result.
int HealthStatus(int port) {
    httplib::Client client("127.0.0.1", port);
    auto res = client.Get("/api/v1/health");
    return res ? res->status : 0;
}

TEST(ServicesAbuse, RequestsNoLibraryWouldSendAreRefusedAndTheServerGoesOn) {
    ServicesServerFixture fixture;
    const int port = fixture.server().port();
    const std::string bearer = "Authorization: Bearer " + SignIn(port) + "\r\n";
    // Chunked framing announces no total, so the server can only find this body too large by
    // adding up the chunks as they arrive.
    std::string chunked =
        "POST /api/v1/reviews HTTP/1.1\r\nHost: t\r\n"
        "Transfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are written in hexadecimal: 400 is 1,024, the length of the string beside it.
    // The 64 chunks carry 65,536 bytes.
    for (int i = 0; i < 64; ++i) chunked += "400\r\n" + std::string(1024, 'a') + "\r\n";
    chunked += "0\r\n\r\n";
    // The blank line that ends a head is left off here and added by the case that uses this text.
    std::string manyLines = "GET /api/v1/health HTTP/1.1\r\n";
    for (int i = 0; i < 100; ++i) manyLines += "X-" + std::to_string(i) + ": 1\r\n";
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    // The status shows which check refused: 400 for malformed input, 413 for a body too large, 415
    // for an encoding not accepted, 431 for an oversized head. The 300 MB case sends only its
    // head, so its 413 has to come from the announced 314,572,800 bytes, without waiting for a
    // body.
    const std::vector<Case> cases = {
        {"events whose params nest 80,000 deep",
         Post("/api/v1/analytics/events", bearer,
              R"({"events":[{"id":"a","name":"n","params":)" + Nested(80000) + "}]}"),
         400},
        {"a configuration whose environmentId nests 80,000 deep",
         Post("/api/v1/config", bearer,
              R"({"store":"google","environmentId":)" + Nested(80000) + "}"),
         400},
        {"two equal Content-Length lines",
         "POST /api/v1/services/start HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\n{}",
         400},
        {"Content-Length: abc",
         "POST /api/v1/services/start HTTP/1.1\r\nContent-Length: abc\r\n\r\n", 400},
        {"a Content-Length list",
         "POST /api/v1/services/start HTTP/1.1\r\nContent-Length: 2, 2\r\n\r\n{}", 400},
        {"a header line without a colon", "GET /api/v1/health HTTP/1.1\r\nHost t\r\n\r\n", 400},
        {"a transfer coding other than chunked",
         "POST /api/v1/reviews HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 400},
        {"a gzip body", Post("/api/v1/reviews", "Content-Encoding: gzip\r\n", "\x1f\x8b"), 415},
        {"a 300 MB body announced",
         "POST /api/v1/reviews HTTP/1.1\r\nContent-Length: 314572800\r\n\r\n", 413},
        {"a chunked body past its endpoint's cap", chunked, 413},
        {"a 20 KB header",
         "GET /api/v1/health HTTP/1.1\r\nX-Big: " + std::string(20 << 10, 'a') + "\r\n\r\n", 431},
        {"100 header lines", manyLines + "\r\n", 431},
        {"a broken escape in the path", "GET /api/v1/pictures/%zz HTTP/1.1\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        // A connection for each case keeps one case's unread bytes, or a close by the server, from
        // affecting the next.
        RawHttpClient raw(port);
        // The result is ignored because the server may refuse and close before it has taken the
        // whole request; the answer read next decides the case.
        raw.Send(c.request);
        const RawHttpClient::Answer answer = raw.Read();
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.head;
        // With exceptions turned off, a body that is not JSON parses to a discarded value. That is
        // not an object, so the next check fails under the case's name instead of throwing out of
        // the loop.
        const json body = json::parse(answer.body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body.contains("error")) << c.name << ": " << answer.body;
        EXPECT_EQ(HealthStatus(port), 200) << c.name;
    }
}

TEST(ServicesAbuse, RangesAreNotServedAndPicturesThatAreLinksAreRefused) {
    // Declared before the fixture and so destroyed after it: the folder exists for as long as the
    // server may read from it.
    TempFolder pictures;
    const auto shipped =
        std::filesystem::path(FORMRUN_SOURCE_DIR) / "assets" / "services" / "pictures";
    std::filesystem::copy_file(shipped / "cross-promo-spring.png", pictures.path() / "real.png");
    std::filesystem::create_symlink("/etc/passwd", pictures.path() / "system.png");
    // This link stays inside the folder and leads to a picture that is served, so its 404 shows
    // that being a link is enough for refusal, wherever it points.
    std::filesystem::create_symlink(pictures.path() / "real.png", pictures.path() / "alias.png");
    std::filesystem::create_directory(pictures.path() / "folder.png");
    ServicesServerFixture fixture(
        "", [&](formrun_services::ServerOptions& o) { o.picturesDir = pictures.path(); });
    httplib::Client client("127.0.0.1", fixture.server().port());
    // Fetched first to prove that the folder is in use. Without this 200, the 404s below could
    // simply mean that the server looks elsewhere.
    const auto real = client.Get("/api/v1/pictures/real.png");
    ASSERT_TRUE(real);
    EXPECT_EQ(real->status, 200);
    for (const char* name : {"system.png", "alias.png", "folder.png"}) {
        const auto res = client.Get(std::string("/api/v1/pictures/") + name);
        ASSERT_TRUE(res) << name;
        EXPECT_EQ(res->status, 404) << name;
    }
    // 2,700 ranges of one picture get the picture once.
    std::string ranges = "bytes=0-0";
    // Starting at 1 adds 2,699 ranges to the one already in the string, 2,700 in all.
    for (int i = 1; i < 2700; ++i) ranges += ",0-0";
    const auto ranged = client.Get("/api/v1/pictures/real.png", {{"Range", ranges}});
    ASSERT_TRUE(ranged);
    // A server that honoured the header would answer 206; 200 with the whole body means the header
    // was ignored.
    EXPECT_EQ(ranged->status, 200);
    EXPECT_TRUE(ranged->body == real->body);
    EXPECT_EQ(ranged->get_header_value("Accept-Ranges"), "none");
}

TEST(ServicesAbuse, SlowAndIdleConnectionsAreDroppedAndOthersAreStillAnswered) {
    ServicesServerFixture fixture("", [](formrun_services::ServerOptions& o) {
        o.http.requestDeadline = std::chrono::milliseconds(400);
        o.http.idleTimeout = std::chrono::milliseconds(400);
    });
    const int port = fixture.server().port();
    // Many connections that say nothing, and one that says a header byte at a time.
    std::vector<std::unique_ptr<RawHttpClient>> idle;
    // These stay open while the slow client runs, so the server holds all 300 together with it
    // until it drops them.
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawHttpClient>(port));
    RawHttpClient slow(port);
    // The text has no closing blank line, so the request never becomes complete. Its 437 bytes at
    // 50 ms each would take about 22 seconds against a deadline of 400 ms.
    const std::string head = "GET /api/v1/health HTTP/1.1\r\nX-Slow: " + std::string(400, 'a');
    // Each byte comes well within the deadline, so only a deadline for the whole request can end
    // this; 400 bytes 50 ms apart outlast it many times.
    bool cut = false;
    for (const char c : head) {
        // A send can still succeed just after the server has closed, because the kernel only
        // queues the byte. The failure then shows on a later one, so the loop keeps going until a
        // send is refused.
        if (!slow.Send(std::string_view(&c, 1))) {
            cut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(cut || slow.ClosedByServer());
    EXPECT_EQ(HealthStatus(port), 200);
    // An orderly close and a reset both count as dropped. A connection still open makes the read
    // time out and the check fail.
    for (auto& c : idle) EXPECT_TRUE(c->ClosedByServer());

    // A kept-alive client is answered again and again on its connection.
    RawHttpClient kept(port);
    // The requests follow one another without a pause, so the 400 ms idle limit set above does not
    // come into play.
    for (int i = 0; i < 3; ++i) {
        kept.Send("GET /api/v1/health HTTP/1.1\r\nHost: t\r\n\r\n");
        EXPECT_EQ(kept.Read().status, 200);
    }
}

TEST(ServicesAbuse, QuotasRefuseWithRetryAfter) {
    ServicesServerFixture fixture("", [](formrun_services::ServerOptions& o) {
        // Each pair is a count and a period in seconds. The SignIn below uses the first of the two
        // sign-ups, the first case's opening request uses the second, and its repeat is the one
        // refused.
        o.quotas.signUpsPerAddress = {2, 3600};
        o.quotas.eventsPerPlayer = {30, 3600};
        o.quotas.documentsPerPlayer = {1, 3600};
        o.quotas.reviewsPerAddress = {1, 3600};
    });
    httplib::Client client("127.0.0.1", fixture.server().port());
    const httplib::Headers auth = {{"Authorization", "Bearer " + SignIn(fixture.server().port())}};
    const auto batch = [](int from) {
        json events = json::array();
        for (int i = from; i < from + 20; ++i)
            events.push_back({{"id", std::to_string(i)}, {"name", "n"}});
        return json({{"events", events}}).dump();
    };
    httplib::Headers document = auth;
    document.emplace("mainorigin", "desktop");
    struct Case {
        const char* name;
        // Stored as a callable so that the loop can send the identical request twice. The lambdas
        // capture by reference, so the client, headers and batch must outlive the list.
        std::function<httplib::Result()> send;
    };
    const std::vector<Case> cases = {
        {"sign-ups from one address", [&] { return client.Post("/api/v1/auth/anonymous"); }},
        {"events of one player",
         [&] {
             return client.Post("/api/v1/analytics/events", auth, batch(0), "application/json");
         }},
        {"documents of one player",
         [&] {
             return client.Post("/api/v1/analytics/formrun/event", document, "q83v", "text/plain");
         }},
        {"reviews from one address",
         [&] {
             return client.Post("/api/v1/reviews", "stars=1&feedback=x",
                                "application/x-www-form-urlencoded");
         }},
    };
    for (const Case& c : cases) {
        const httplib::Result first = c.send();
        ASSERT_TRUE(first) << c.name;
        EXPECT_EQ(first->status, 200) << c.name << ": " << first->body;
        // For events, 20 fit the quota of 30 and a further 20 would make 40. The repeat carries
        // the same ids and is still refused, so the quota counts events sent, not events new to
        // the table.
        const httplib::Result over = c.send();
        ASSERT_TRUE(over) << c.name;
        EXPECT_EQ(over->status, 429) << c.name << ": " << over->body;
        // atoi gives 0 for a missing or non-numeric header, so this also proves that the header is
        // there.
        EXPECT_GE(std::atoi(over->get_header_value("Retry-After").c_str()), 1) << c.name;
    }
    EXPECT_EQ(fixture.Count("analytics_events"), 20);
    // One user from SignIn and one from the first case; the refused sign-up left no row.
    EXPECT_EQ(fixture.Count("users"), 2);
}

TEST(ServicesAbuse, EventIdsBelongToTheirPlayer) {
    ServicesServerFixture fixture;
    httplib::Client client("127.0.0.1", fixture.server().port());
    const json batch = {{"events", {{{"id", "same-id"}, {"name", "n"}}}}};
    for (int player = 0; player < 2; ++player) {
        const httplib::Headers auth = {
            {"Authorization", "Bearer " + SignIn(fixture.server().port())}};
        // The first sending is new and the second is not, for either player. Four posts of one id
        // therefore leave two rows, one for each player.
        for (int resend = 0; resend < 2; ++resend) {
            auto res =
                client.Post("/api/v1/analytics/events", auth, batch.dump(), "application/json");
            ASSERT_TRUE(res);
            EXPECT_EQ(json::parse(res->body)["new"], resend == 0 ? 1 : 0);
        }
    }
    EXPECT_EQ(fixture.Count("analytics_events"), 2);
}

TEST(ServicesAbuse, AFullStorageAnswers507AndHealthSaysSo) {
    ServicesServerFixture fixture(
        "", [](formrun_services::ServerOptions& o) { o.storage.maxBytes = 160 << 10; });
    const int port = fixture.server().port();
    httplib::Client client("127.0.0.1", port);
    const httplib::Headers auth = {{"Authorization", "Bearer " + SignIn(port)}};
    int status = 0;
    std::string answer;
    // A batch carries at least 20 × 450 = 9,000 bytes, so 19 batches already exceed the limit of
    // 163,840. The bound of 200 only ends the loop if the limit is never applied.
    for (int b = 0; b < 200 && status != 507; ++b) {
        json events = json::array();
        // The batch number in the id keeps every event new; repeated ids would be recognised as
        // resends and add nothing to the storage.
        for (int i = 0; i < 20; ++i)
            events.push_back({{"id", std::to_string(b) + "-" + std::to_string(i)},
                              {"name", std::string(150, 'n')},
                              {"params", {{"p", std::string(300, 'v')}}}});
        auto res = client.Post("/api/v1/analytics/events", auth, json({{"events", events}}).dump(),
                               "application/json");
        ASSERT_TRUE(res);
        ASSERT_TRUE(res->status == 200 || res->status == 507) << res->body;
        status = res->status;
        answer = res->body;
    }
    EXPECT_EQ(status, 507);
    EXPECT_NE(json::parse(answer)["error"].get<std::string>().find("storage is full"),
              std::string::npos);
    const auto health = client.Get("/api/v1/health");
    EXPECT_EQ(health->status, 507);
    EXPECT_EQ(json::parse(health->body)["status"], "storage full");
    // What is stored can still be read.
    const json config = {{"environmentId", kEnvironment}, {"store", "google"}};
    EXPECT_EQ(client.Post("/api/v1/config", auth, config.dump(), "application/json")->status, 200);
}

TEST(ServicesAbuse, ADatabaseOfTheFirstLayoutKeepsItsEvents) {
    TempFolder data;
    {
        // The inner scope closes this database before the fixture starts a server on the same
        // folder.
        SQLite::Database old((data.path() / "services.db").string(),
                             SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Here event_id alone is the primary key, so an id could exist only once among all
        // players. The server has to change that layout before another player can store the same
        // id.
        old.exec(
            "CREATE TABLE analytics_events(event_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
            "name TEXT NOT NULL, params_json TEXT NOT NULL, client_time INTEGER NOT NULL, "
            "received_at INTEGER NOT NULL);"
            "INSERT INTO analytics_events VALUES('shared', 'someone', 'n', '{}', 1, 2);");
    }
    ServicesServerFixture fixture(
        "", [&](formrun_services::ServerOptions& o) { o.dataDir = data.path(); });
    httplib::Client client("127.0.0.1", fixture.server().port());
    const httplib::Headers auth = {{"Authorization", "Bearer " + SignIn(fixture.server().port())}};
    auto res = client.Post("/api/v1/analytics/events", auth,
                           R"({"events":[{"id":"shared","name":"n"}]})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(json::parse(res->body)["new"], 1);
    // The old row was received at time 2, far earlier than anything stored now, so ordering by
    // time puts it first and shows that it kept its owner.
    EXPECT_EQ(fixture.Column("SELECT user_id FROM analytics_events ORDER BY received_at")[0],
              "someone");
    EXPECT_EQ(fixture.Count("analytics_events"), 2);
}

}  // namespace

// A page's connectivity probe can only ask for the root: it gets the health answer, not a 404.
TEST(ServicesAbuse, TheRootAnswersAsTheHealthCheck) {
    ServicesServerFixture fixture;
    httplib::Client client("127.0.0.1", fixture.server().port());
    auto res = client.Get("/");
    ASSERT_TRUE(res);
    // Compared with the health answer itself, not with a fixed 200, so the two have to agree
    // whatever the health status is.
    EXPECT_EQ(res->status, HealthStatus(fixture.server().port()));
}
