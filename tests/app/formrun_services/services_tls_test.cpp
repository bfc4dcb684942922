// formrun-services over HTTPS with a certificate of the test's own CA: a client that trusts the
// CA is served, one that does not is refused by its own check, plain HTTP gets nothing, and a
// server given a key it cannot use does not start.
#include <gtest/gtest.h>
#include <httplib.h>

#include "app/formrun_services/services_server_fixture.h"
#include "engine/net/test_authority.h"

namespace {

using testing_support::ServicesServerFixture;
using testing_support::TempFolder;
using testing_support::TestAuthority;

// The authority's certificate and a server certificate it issued for 127.0.0.1, as files.
struct Certificates {
    explicit Certificates(const std::filesystem::path& folder)
        : caFile(folder / "ca.pem"),
          chainFile(folder / "server.pem"),
          keyFile(folder / "server.key") {
        const TestAuthority authority;
        authority.WritePem(caFile);
        TestAuthority::WritePem(authority.Issue("IP:127.0.0.1"), chainFile, keyFile);
    }
    std::filesystem::path caFile, chainFile, keyFile;
};

TEST(ServicesTls, ServesHttpsToClientsThatTrustItsCertificate) {
    TempFolder folder;
    const Certificates certificates(folder.path());
    ServicesServerFixture fixture("", [&](formrun_services::ServerOptions& o) {
        o.tls = {certificates.chainFile, certificates.keyFile};
    });
    EXPECT_EQ(fixture.base().rfind("https://", 0), 0u);

    httplib::SSLClient trusting("127.0.0.1", fixture.server().port());
    trusting.set_ca_cert_path(certificates.caFile.c_str());
    trusting.enable_server_certificate_verification(true);
    const auto health = trusting.Get("/api/v1/health");
    ASSERT_TRUE(health) << httplib::to_string(health.error());
    EXPECT_EQ(health->status, 200);
    const auto signIn = trusting.Post("/api/v1/auth/anonymous");
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, 200);

    httplib::SSLClient doubting("127.0.0.1", fixture.server().port());
    doubting.enable_server_certificate_verification(true);
    EXPECT_FALSE(doubting.Get("/api/v1/health"));

    httplib::Client plain("127.0.0.1", fixture.server().port());
    plain.set_read_timeout(5);
    const auto answer = plain.Get("/api/v1/health");
    EXPECT_FALSE(answer && answer->status == 200);
}

TEST(ServicesTls, AKeyThatCannotBeUsedStopsTheStart) {
    TempFolder folder;
    const Certificates certificates(folder.path());
    formrun_services::ServerOptions options;
    options.port = 0;
    options.dataDir = folder.path() / "data";
    options.tls = {certificates.chainFile, folder.path() / "missing.key"};
    EXPECT_THROW(formrun_services::ServicesServer server(options), std::runtime_error);
}

}  // namespace
