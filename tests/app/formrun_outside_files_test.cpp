// The game started on files from outside that once crashed or hung it: scripts that are no
// files, JSON nested a million deep in its data folder, a quit signal that comes before it has
// started.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/formrun_process.h"
#include "game/save/aes_encryption.h"
#include "game/save/deployment_settings.h"

using namespace testing_support;

namespace {

TEST_F(FormrunCli, AScriptThatIsNoFileIsRefusedWithExitOneNotReadForever) {
    const auto fifo = dir_ / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& script : {std::string("/dev/zero"), fifo.string()}) {
        const Outcome o = RunGame("--headless --level 0 --input '" + script + "' " + DataDir());
        EXPECT_EQ(o.exitCode, 1) << script << "\n" << o.output;
        EXPECT_NE(
            o.output.find("formrun: " + script + ": cannot be read (it is not a regular file)"),
            std::string::npos)
            << o.output;
    }
}

// Each file the game reads from its data folder, nested far deeper than any of them is: the game
// starts as usual, says which file it refused, and plays on.
TEST_F(FormrunCli, DeeplyNestedFilesInTheDataFolderAreRefusedByName) {
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    const std::string& challengeKey =
        game::DeploymentSettings::Get().Key(game::KeyRole::ChallengeList);
    struct Case {
        std::string file;
        std::string contents;
        std::string says;
    };
    const Case cases[] = {
        {"remote-config.json", nested(1000000), "remote-config.json is damaged (nested more"},
        {"analytics-queue.json", nested(100000), "analytics-queue.json is damaged (nested more"},
        {"preferences.json", nested(100000), "preferences.json holds no preference store (nested"},
        {"cll.json", *game::AESEncryption::AesEncrypt(nested(100000), challengeKey), "cll"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / c.file) << c.contents;
        const Outcome o = RunGame("--headless --frames 30 " + DataDir());
        EXPECT_EQ(o.exitCode, 0) << c.file << "\n" << o.output.substr(0, 2000);
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.file << "\n"
                                                            << o.output.substr(0, 2000);
    }
    // The settings are refused with their file named: exit 1, as a refused level.
    const auto settings = dir_.parent_path() / (dir_.filename().string() + "-deployment.json");
    std::ofstream(settings) << nested(1000000);
    const Outcome o =
        RunGame("--config '" + settings.string() + "' --headless --frames 1 " + DataDir());
    std::filesystem::remove(settings);
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find(settings.string() + ": not valid JSON (nested more than 64 deep)"),
              std::string::npos)
        << o.output;
}

// A quit asked for before the game has set up anything (here: waiting when it starts) ends the
// run after its first frame with everything saved, as one during play does: 128 + SIGTERM, never
// the signal's own death.
TEST_F(FormrunCli, ASigtermThatComesBeforeTheStartEndsTheRunAsOneDuringPlay) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(SIG_BLOCK, &term, nullptr);
        ::kill(::getpid(), SIGTERM);  // waiting, blocked, across the exec
        std::freopen("/dev/null", "w", stdout);
        const std::string game = Game().string(), data = dir_.string();
        ::execl(game.c_str(), game.c_str(), "--headless", "--level", "0", "--hold", "--until",
                "seconds:600", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace
