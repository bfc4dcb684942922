// https against a TLS loopback server whose certificate comes from an authority made for the
// test: the call goes through only when the client trusts that authority and the certificate is
// valid for the address and the day; every other case ends untrusted, before a byte is sent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/net/loopback_server.h"
#include "engine/net/test_authority.h"
#include "game/save/save_fixture.h"

namespace {

using engine::HttpClient;
using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LoopbackServer;
using testing_support::TestAuthority;

HttpResponse Wait(HttpClient& client, const std::shared_ptr<engine::HttpCall>& call) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!call->done() && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(call->done());
    return call->response();
}

TEST(HttpsTest, OnlyATrustedAuthoritysValidCertificateForTheAddressGetsThrough) {
    const TestAuthority authority, stranger;  // the server's, and one the server never used
    testing_support::TempFolder folder;
    const auto trusted = folder.path() / "authority.pem";
    const auto other = folder.path() / "stranger.pem";
    authority.WritePem(trusted);
    stranger.WritePem(other);

    struct Case {
        const char* name;
        TestAuthority::Issued issued;
        std::filesystem::path trust;  // empty: the system's trust store
        HttpError error;
    };
    Case cases[] = {
        {"the named authority's certificate", authority.Issue("IP:127.0.0.1"), trusted,
         HttpError::None},
        {"the system's trust store", authority.Issue("IP:127.0.0.1"), {}, HttpError::Untrusted},
        {"another authority named", authority.Issue("IP:127.0.0.1"), other, HttpError::Untrusted},
        {"a certificate for another name", authority.Issue("DNS:elsewhere.invalid"), trusted,
         HttpError::Untrusted},
        {"an expired certificate", authority.Issue("IP:127.0.0.1", -3, -1), trusted,
         HttpError::Untrusted},
    };
    for (Case& c : cases) {
        LoopbackServer server(c.issued.certificate.get(), c.issued.key.get());
        std::atomic<int> posts{0};
        server.server().Post("/events", [&](const httplib::Request&, httplib::Response& res) {
            ++posts;
            res.set_content("{\"accepted\":1}", "application/json");
        });
        server.Start();

        HttpClient client;
        client.SetTrustedAuthorities(c.trust);
        const HttpResponse r =
            Wait(client,
                 client.Send(HttpRequest::Post(server.Url("/events"), "{}", "application/json")));
        EXPECT_EQ(r.error, c.error) << c.name << ": " << r.errorText;
        EXPECT_EQ(posts, c.error == HttpError::None ? 1 : 0) << c.name;
        if (c.error == HttpError::None) {
            EXPECT_EQ(r.status, 200) << c.name;
        }
        server.Stop();
    }
}

}  // namespace
