#pragma once
// Runs the built game (and the other programs built beside the test binary) the way a user or a
// script does, with a data folder of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_support {

// A program built beside the test binary.
inline std::filesystem::path Built(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

inline std::filesystem::path Game() {
    return Built("formrun");
}

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

inline Outcome RunBuilt(const std::string& name, const std::string& args,
                        const std::string& env = "") {
    const std::string command = env + " '" + Built(name).string() + "' " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out.output += buffer.data();
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

inline Outcome RunGame(const std::string& args, const std::string& env = "") {
    return RunBuilt("formrun", args, env);
}

class FormrunCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Game())) << Game();
        dir_ = std::filesystem::temp_directory_path() /
               ("formrun-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Keeps saves out of the home folder.
    std::string DataDir() const { return "--data-dir '" + dir_.string() + "'"; }
    std::filesystem::path dir_;
};

}  // namespace testing_support
