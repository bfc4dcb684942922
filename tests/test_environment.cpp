// The test binary's own start: before any test runs, the process gets a silent display and sound
// device and a home and data folder of its own, so no test can reach the player's saves; each test
// then starts from the shipped definitions and settings, as a fresh run of the game would.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/data_folder.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"

namespace {

std::filesystem::path& TestHome() {
    static std::filesystem::path home;
    return home;
}

// The run-wide definitions and settings are changed in memory by play (challenge percentages,
// colours) and by tests that install their own; every test gets the shipped ones back.
class FreshRunState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        game::GameData::Install(game::GameData::Load(game::GameData::AssetsFolder() / "data"));
        game::DeploymentSettings::Install(
            game::DeploymentSettings::Load(game::DeploymentSettings::DefaultFile()));
    }
};

TEST(TestEnvironment, TheDataFolderIsTheTestsOwn) {
    const std::filesystem::path folder = engine::DataFolder::Resolve("");
    const std::string home = TestHome().string();
    EXPECT_EQ(folder.string().rfind(home, 0), 0u) << folder;
    EXPECT_EQ(std::string(::getenv("HOME")).rfind(home, 0), 0u);
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir) {
        EXPECT_NE(home.rfind(user->pw_dir, 0), 0u) << "the test home lies in the player's home";
    }
}

// A loopback port held by this process and never listened on: a connection to it is refused at
// once. The shipped settings point the online services at the developer's own server; the
// tests point them here instead, unless a test starts a server of its own.
int RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return 0;
    return ntohs(a.sin_port);  // the socket stays open for the whole run
}

// The shipped settings with every online address on the refusing port, as the file every
// test (and every game the tests start) reads by default.
bool WriteTestSettings(const std::filesystem::path& file) {
    const int port = RefusingPort();
    if (port == 0) return false;
    std::ifstream in(std::filesystem::path(FORMRUN_SOURCE_DIR) / "config" / "deployment.json");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return false;
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    doc["services"]["endpoint"] = base;
    doc["analytics"]["endpoint"] = base;
    doc["review"]["endpoint"] = base;
    doc["remoteImages"]["contentHost"] = base;
    doc["connectivity"]["probePort"] = port;
    std::ofstream(file) << doc.dump(2);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "formrun-tests-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        perror("formrun-tests: cannot create a temporary home");
        return 1;
    }
    TestHome() = pattern;
    ::setenv("HOME", (TestHome() / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (TestHome() / "xdg").c_str(), 1);
    const std::filesystem::path settings = TestHome() / "deployment.json";
    if (!WriteTestSettings(settings)) {
        perror("formrun-tests: cannot prepare the test settings");
        return 1;
    }
    ::setenv("FORMRUN_CONFIG", settings.c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunState);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(TestHome(), ec);
    return result;
}
