// The HTTP layer against a real loopback server: answers, the limits on slow, silent and
// oversized answers, refused connections, redirects, and the completion running on the main
// thread.
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/loopback_server.h"

namespace {

using engine::HttpClient;
using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LoopbackServer;

// Each test gets its own server, with one route per behaviour. The routes that stall on purpose
// watch stopping_, so that a test can end without sitting out their delays.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server_.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Content type, tag and body go back in one string, so a single comparison in the test
            // shows that all three arrived.
            res.set_content(req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Tag") + "|" + req.body,
                            "text/plain");
        });
        s.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("put:" + req.body, "text/plain");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        s.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back for up to 300 waits of 10 ms, about three seconds, far beyond
            // the half-second timeout used in the fault test. The short waits let the handler
            // notice stopping_ soon.
            for (int i = 0; i < 300 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10 << 20, 'x'), "text/plain");
        });
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            // The provider is called again for each piece: it waits about a second, then sends one
            // byte. Data keeps arriving, so only a limit on the whole call can end this one, not a
            // limit on silence. Returning false ends the stream.
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                for (int i = 0; i < 100 && !stopping_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return !stopping_ && sink.write("x", 1);
            });
        });
        server_.Start();
    }
    void TearDown() override {
        // Must come before Stop(), which joins the server's thread: a handler still stalling would
        // otherwise hold up the end of the test.
        stopping_ = true;
        server_.Stop();
    }

    // Pumps until the call ends (bounded, so a hang fails the test instead of stalling it).
    static HttpResponse Wait(HttpClient& client, const std::shared_ptr<engine::HttpCall>& c) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!c->done() && std::chrono::steady_clock::now() < deadline) {
            // Calls advance and complete only through Pump here, so the loop has to keep calling
            // it rather than just sleep until done.
            client.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(c->done());
        return c->response();
    }

    LoopbackServer server_;
    // Atomic because the test's thread sets it while handlers read it on the server's threads.
    std::atomic<bool> stopping_{false};
};

TEST_F(HttpClientTest, GetPostAndPutCarryTheirBodiesHeadersAndStatus) {
    HttpClient client;
    const HttpResponse get = Wait(client, client.Send(HttpRequest::Get(server_.Url("/hello"))));
    EXPECT_TRUE(get.ok());
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, "hello");

    // Both names and values need escaping here: the space becomes %20 and not a plus sign, &
    // becomes %26, = becomes %3D, and é becomes its two UTF-8 bytes, %C3%A9. Unescaped, the & and
    // = would read as separators between fields.
    HttpRequest post = HttpRequest::PostForm(server_.Url("/echo"), {{"a b", "c&d"}, {"é", "="}});
    post.headers.emplace_back("X-Tag", "t1");
    const HttpResponse echoed = Wait(client, client.Send(post));
    EXPECT_EQ(echoed.body, "application/x-www-form-urlencoded|t1|a%20b=c%26d&%C3%A9=%3D");

    HttpRequest put = HttpRequest::Post(server_.Url("/echo"), "{}", "application/json");
    // Only the method changes; the body set by Post stays, and the route's "put:" prefix proves
    // that the request really went out as a PUT.
    put.method = engine::HttpMethod::Put;
    EXPECT_EQ(Wait(client, client.Send(put)).body, "put:{}");
}

TEST_F(HttpClientTest, EveryFaultEndsTheCallWithItsKind) {
    struct Case {
        const char* name;
        std::string url;
        HttpError error;
        long status;
    };
    // An answer with status 500 is still an answer: error stays None, the status is kept, and only
    // ok() tells that it failed. In the other rows no complete answer is delivered, so the status
    // is 0, even for the oversized body, whose server did reply.
    const Case cases[] = {
        {"server error", server_.Url("/fail"), HttpError::None, 500},
        {"refused", "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/",
         HttpError::CannotConnect, 0},
        {"no answer", server_.Url("/silent"), HttpError::TimedOut, 0},
        {"10 MB body", server_.Url("/huge"), HttpError::BodyTooLarge, 0},
        {"one byte a second", server_.Url("/trickle"), HttpError::TimedOut, 0},
        {"local file", "file:///etc/hostname", HttpError::Failed, 0},
        {"not a URL", "::", HttpError::Failed, 0},
    };
    HttpClient client;
    for (const Case& c : cases) {
        HttpRequest request = HttpRequest::Get(c.url);
        // Short enough that both stalling routes run into it, since /silent takes about three
        // seconds and /trickle one second for its first byte.
        request.timeoutSeconds = 0.5;
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse r = Wait(client, client.Send(request));
        EXPECT_EQ(r.error, c.error) << c.name << ": " << r.errorText;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
        // Bounds each fault in real time, so a client that reported the right error only after
        // waiting for the server would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.name;
        if (c.error != HttpError::None) {
            EXPECT_FALSE(r.errorText.empty()) << c.name;
        }
    }
    // Failed calls must leave the client's list as well; one that stayed would be counted here.
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, OnlyAGetFollowsARedirectAndNoBodyReachesAnotherHost) {
    // Another host, which counts every body that reaches it.
    LoopbackServer elsewhere;
    std::atomic<int> bodies{0};
    elsewhere.server().Post("/catch", [&](const httplib::Request&, httplib::Response& res) {
        ++bodies;
        res.set_content("caught", "text/plain");
    });
    elsewhere.server().Put("/catch", [&](const httplib::Request&, httplib::Response& res) {
        ++bodies;
        res.set_content("caught", "text/plain");
    });
    elsewhere.server().Get("/catch", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("moved here", "text/plain");
    });
    elsewhere.Start();
    auto moved = [&](int status) {
        // status is copied because the parameter is gone once moved returns, while the handler
        // runs later. elsewhere is taken by reference and lives until the end of the test.
        return [&, status](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(elsewhere.Url("/catch"), status);
        };
    };
    for (int status : {301, 302, 303, 307, 308}) {
        const std::string path = "/moved-" + std::to_string(status);
        server_.server().Post(path, moved(status));
        server_.server().Put(path, moved(status));
        server_.server().Get(path, moved(status));
    }

    struct Case {
        const char* name;
        engine::HttpMethod method;
        int status;
        long answered;  // the status the call ends with
    };
    // A POST or PUT ends with the redirect's own status and no error, leaving the caller to decide
    // what to do. A GET goes on to the other host and ends with its 200.
    const Case cases[] = {
        {"POST 307", engine::HttpMethod::Post, 307, 307},
        {"POST 308", engine::HttpMethod::Post, 308, 308},
        {"POST 301", engine::HttpMethod::Post, 301, 301},
        {"POST 302", engine::HttpMethod::Post, 302, 302},
        {"POST 303", engine::HttpMethod::Post, 303, 303},
        {"PUT 307", engine::HttpMethod::Put, 307, 307},
        {"GET 302", engine::HttpMethod::Get, 302, 200},
        {"GET 307", engine::HttpMethod::Get, 307, 200},
    };
    // Declared after elsewhere, so it is destroyed first and its kept-alive connections do not
    // delay that server's stop.
    HttpClient client;
    for (const Case& c : cases) {
        // Every case starts as a POST with a body, then takes the method of its row; a GET drops
        // the body again.
        HttpRequest request = HttpRequest::Post(server_.Url("/moved-" + std::to_string(c.status)),
                                                "secret=1", "text/plain");
        request.method = c.method;
        if (c.method == engine::HttpMethod::Get) request.body.clear();
        const HttpResponse r = Wait(client, client.Send(request));
        EXPECT_EQ(r.error, HttpError::None) << c.name << ": " << r.errorText;
        EXPECT_EQ(r.status, c.answered) << c.name;
        if (c.method == engine::HttpMethod::Get) {
            EXPECT_EQ(r.body, "moved here") << c.name;
        }
    }
    // Checked once after the whole table, so a body forwarded in any row shows up, whichever
    // method carried it.
    EXPECT_EQ(bodies, 0);
}

TEST_F(HttpClientTest, CompletionsRunInsidePumpAndMaySendAgain) {
    HttpClient client;
    int completions = 0;
    // Lives outside the completion so that the test can wait for the call that the completion
    // sends.
    std::shared_ptr<engine::HttpCall> second;
    auto first = client.Send(HttpRequest::Get(server_.Url("/hello")), [&](const HttpResponse& r) {
        ++completions;
        EXPECT_EQ(r.body, "hello");
        // Sends while the client is still inside Pump, so Pump has to cope with a new call joining
        // during its own work.
        second = client.Send(HttpRequest::Get(server_.Url("/hello")),
                             [&](const HttpResponse&) { ++completions; });
    });
    EXPECT_EQ(completions, 0);  // sending never completes on the spot
    Wait(client, first);
    // Wait dereferences the call, so the test stops here if the first completion never ran and
    // left this empty.
    ASSERT_TRUE(second);
    Wait(client, second);
    EXPECT_EQ(completions, 2);
}

TEST_F(HttpClientTest, ACancelledCallEndsAtOnceWithoutItsCompletion) {
    bool called = false;
    // Declared outside the block so that the handle outlives the client and its result can still
    // be read afterwards.
    std::shared_ptr<engine::HttpCall> call;
    {
        HttpClient client;
        call = client.Send(HttpRequest::Get(server_.Url("/silent")),
                           [&](const HttpResponse&) { called = true; });
        client.Pump();
        // Cancel takes effect without another Pump: the lines below find the call done, marked as
        // cancelled and no longer counted as in flight.
        call->Cancel();
        EXPECT_TRUE(call->done());
        EXPECT_EQ(call->response().error, HttpError::Cancelled);
        EXPECT_EQ(client.inFlight(), 0u);
        // A call still in flight when the client goes ends as cancelled too.
        auto pending = client.Send(HttpRequest::Get(server_.Url("/silent")));
        client.Pump();
        call = pending;
    }
    // No Pump can run any more, so the client's destructor itself must have ended the call.
    EXPECT_TRUE(call->done());
    EXPECT_EQ(call->response().error, HttpError::Cancelled);
    // Read after the client is gone, so a completion run late, by the destructor, would be caught
    // too.
    EXPECT_FALSE(called);
}

}  // namespace
