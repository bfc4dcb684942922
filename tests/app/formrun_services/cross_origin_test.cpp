/*
 * Sends real HTTP requests over loopback to check which web origins may call the service and which
 * response headers they get. The fixture installs the rule on a server that runs in its own
 * thread, and a table of cases goes through one client. Each row sets the method and origin and
 * gives the expected status and allowed origin. The server must be listening before the first
 * request and stopped before its thread is joined.
 */
#include "cross_origin.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A bare server with one route, the allowed origin and the cross-origin rule.
class CrossOriginTest : public ::testing::Test {
protected:
    void SetUp() override {
        http_.Post("/api/v1/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        // The one allowed origin includes its port, so the same host on 8081 counts as another
        // origin and gets 403.
        formrun_services::AllowCrossOrigin(http_, {"http://localhost:8080"});
        http_.set_keep_alive_timeout(0);
        // Binding comes before the thread starts, so the port the system chose is known to the
        // test without any exchange between threads.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::yield();
    }
    void TearDown() override {
        // The thread sits in the listening loop until stop ends it, so joining first would wait
        // for ever.
        http_.stop();
        thread_.join();
    }

    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(CrossOriginTest, AllowedOriginsAreAnsweredAndOthersRefused) {
    struct Case {
        const char* method;
        const char* origin;  // empty: no Origin header
        int status;
        // A missing header reads back as an empty string, so one comparison covers both an
        // expected value and an expected absence.
        const char* allowOrigin;  // the Access-Control-Allow-Origin expected, empty: none
    };
    const Case cases[] = {
        {"POST", "", 200, ""},  // the desktop game sends no origin
        {"POST", "http://localhost:8080", 200, "http://localhost:8080"},
        {"OPTIONS", "http://localhost:8080", 204, "http://localhost:8080"},
        {"POST", "http://elsewhere.example", 403, ""},
        {"OPTIONS", "http://elsewhere.example", 403, ""},
        {"POST", "http://localhost:8081", 403, ""},
    };
    httplib::Client client("127.0.0.1", port_);
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (*c.origin) headers.emplace("Origin", c.origin);
        // This header is what makes an OPTIONS request a browser's preflight for a later POST.
        if (std::string(c.method) == "OPTIONS")
            headers.emplace("Access-Control-Request-Method", "POST");
        httplib::Request req;
        req.method = c.method;
        req.path = "/api/v1/config";
        req.headers = headers;
        if (std::string(c.method) == "POST") req.body = "{}";
        const auto res = client.send(req);
        // Without a response there is nothing to dereference below, so a failed connection has to
        // end the test here.
        ASSERT_TRUE(res) << c.method << ' ' << c.origin;
        EXPECT_EQ(res->status, c.status) << c.method << ' ' << c.origin;
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), c.allowOrigin)
            << c.method << ' ' << c.origin;
        // Only the accepted preflight answers 204, and it must also let the page send its
        // Authorization header.
        if (c.status == 204) {
            EXPECT_NE(res->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
                      std::string::npos);
        }
    }
}

}  // namespace
