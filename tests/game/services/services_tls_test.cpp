// The game's online side over https, against a TLS server whose certificate comes from an
// authority made for the test: the start-up goes through when the deployment settings name that
// authority, and ends on the defaults, signed out, when they leave the trust to the system.
#include <gtest/gtest.h>

#include "engine/net/loopback_server.h"
#include "engine/net/test_authority.h"
#include "game/save/deployment_settings.h"
#include "game/services/services_fixture.h"
#include "game/services/stub_services.h"

namespace {

struct TrustCase {
    const char* name;
    bool nameTheAuthority;
    const char* line;
};

void PrintTo(const TrustCase& c, std::ostream* os) {
    *os << c.name;
}

class ServicesTlsTest : public testing_support::ServicesTest,
                        public ::testing::WithParamInterface<TrustCase> {
protected:
    void TearDown() override {
        EndGame();
        ServicesTest::TearDown();
        server_.Stop();
    }

    const testing_support::TestAuthority authority_;
    const testing_support::TestAuthority::Issued issued_ = authority_.Issue("IP:127.0.0.1");
    testing_support::LoopbackServer server_{issued_.certificate.get(), issued_.key.get()};
    testing_support::StubServices stub_{server_.server()};
};

TEST_P(ServicesTlsTest, TheStartupTrustsTheAuthorityTheSettingsName) {
    stub_.SetValues({{"google_thirdevent", "remote_third"}});
    server_.Start();
    UseServicesOn(server_.port(), "google", "https");
    game::DeploymentSettings settings = game::DeploymentSettings::Get();
    if (GetParam().nameTheAuthority) {
        settings.trustedAuthorities = dataFolder() / "authority.pem";
        authority_.WritePem(settings.trustedAuthorities);
    }
    game::DeploymentSettings::Install(std::move(settings));
    StartGame();
    ASSERT_TRUE(StartupDone());
    EXPECT_EQ(ServicesLine(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    EitherTrust, ServicesTlsTest,
    ::testing::Values(TrustCase{"TheAuthorityNamed", true,
                                R"({"event":"services","origin":"remote","signed_in":true})"},
                      TrustCase{"TheSystemsTrustStore", false,
                                R"({"event":"services","origin":"default","signed_in":false})"}),
    [](const ::testing::TestParamInfo<TrustCase>& info) { return info.param.name; });

}  // namespace
