// formrun-save as a support engineer runs it, on a temporary data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "game/save/save_fixture.h"

namespace {

struct Result {
    int exitCode;
    std::string out;
};

std::filesystem::path Tool() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "formrun-save";
}

class FormrunSaveTool : public ::testing::Test {
protected:
    // Runs the tool with `args` (quoted here, never by a shell from outside input).
    Result Run(const std::string& args) {
        const std::string command = fmt::format("'{}' --data-dir '{}' {} 2>/dev/null",
                                                Tool().string(), folder_.path().string(), args);
        FILE* pipe = ::popen(command.c_str(), "r");
        Result r{-1, ""};
        if (!pipe) return r;
        std::array<char, 4096> buffer{};
        std::size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            r.out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    testing_support::TempFolder folder_;
};

TEST_F(FormrunSaveTool, SetGetAndListDecodeWithTheGamesCipher) {
    ASSERT_TRUE(std::filesystem::exists(Tool()));
    EXPECT_EQ(Run("get ta --role level-stats").out, "absent\n");
    EXPECT_EQ(Run("get ta --role level-stats").exitCode, 1);
    EXPECT_EQ(Run("set ta 300 --role level-stats").exitCode, 0);
    EXPECT_EQ(Run("set Daybreakco2 1 --role coin").exitCode, 0);
    EXPECT_EQ(Run("set '{ar_val}' 0 --role settings").exitCode, 0);
    const Result got = Run("get ta --role level-stats");
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.out, "300\n");
    const std::string list = Run("list").out;
    EXPECT_NE(list.find("Daybreakco2"), std::string::npos);
    EXPECT_NE(list.find("coin 2 collected in level Daybreak"), std::string::npos);
    EXPECT_NE(list.find("{ar_val}                 settings       0"), std::string::npos) << list;
    EXPECT_NE(list.find("ta                       level-stats    300"), std::string::npos) << list;
    // Written exactly as the game writes it.
    EXPECT_EQ(Run("encrypt 300 --role level-stats").out.substr(0, 24),
              testing_support::StoreOnDisk(folder_.path())->GetString("ta"));
}

TEST_F(FormrunSaveTool, CipherAloneAndTheChallengeFile) {
    EXPECT_EQ(Run("encrypt 0 --role stats").out, "ieJcg3ghx/ztshN2MRohlQ==\n");
    EXPECT_EQ(Run("decrypt ieJcg3ghx/ztshN2MRohlQ== --role stats").out,
              "0\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\n");
    EXPECT_EQ(Run("decrypt 'not base64' --role stats").exitCode, 2);
    EXPECT_EQ(Run("get x --role nonsense").exitCode, 2);  // refused by the option parser
    EXPECT_EQ(Run("challenges").out, "absent\n");
    const std::string file =
        "h4tbsZwniIBCtEgIhhvSHlRsOYurNSEcyKB3a5Gm3Fxif3I4/2OPDEBseagzjsfCc/jOtHlxUj9az1w9n9A0KWEX5"
        "Ckc+O8uGzu2p4TuZejQvOvMTb+YKKS/uTGiKiEzPEJvFZp/Hj/6OATQ6grFQba6RkfpYmePa7qlDDjhpjw=";
    std::ofstream(folder_.path() / "cll.json", std::ios::binary) << file;
    const Result r = Run("challenges");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(
        nlohmann::json::parse(r.out),
        nlohmann::json::parse(R"({"challengeSaves":[{"challengeIndex":0,"challengePercentage":0},
                                        {"challengeIndex":1,"challengePercentage":100}]})"));
}

TEST_F(FormrunSaveTool, AnotherConfigSelectsOtherKeys) {
    nlohmann::json doc = engine::JsonField::ParseFile(game::DeploymentSettings::DefaultFile());
    doc["cipherKeys"]["stats"] = "0123456789abcdef";
    const auto config = folder_.path() / "other.json";
    std::ofstream(config) << doc.dump();
    EXPECT_NE(Run(fmt::format("--config '{}' encrypt 0 --role stats", config.string())).out,
              "ieJcg3ghx/ztshN2MRohlQ==\n");
    doc["cipherKeys"]["stats"] = "short";
    std::ofstream(config, std::ios::trunc) << doc.dump();
    EXPECT_EQ(Run(fmt::format("--config '{}' encrypt 0 --role stats", config.string())).exitCode,
              2);
}

}  // namespace
