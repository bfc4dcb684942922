// A child process beside the frame loop: its lines come through pipes read without blocking,
// its end is noticed by polling, and Kill ends it (and what it started) at once.
#include "engine/core/child_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ChildProcess;

TEST(ChildProcess, LinesOfBothStreamsAndTheExitCodeArrive) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(
        child.Start("/bin/sh", {"-c", "echo one; echo two >&2; printf three; exit 3"}, error))
        << error;
    EXPECT_EQ(child.Wait(), 3);
    EXPECT_EQ(child.TakeOutputLines(), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(child.TakeErrorLines(), (std::vector<std::string>{"two"}));
    EXPECT_TRUE(child.TakeOutputLines().empty());
}

TEST(ChildProcess, PollingNeverWaitsForAChildThatIsStillRunning) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start("/bin/sh", {"-c", "echo started; exec sleep 600"}, error)) << error;
    // However often it is polled, a child that goes on is still running.
    for (int i = 0; i < 1000; ++i) child.Poll();
    EXPECT_TRUE(child.running());
    child.Kill();
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.exitCode(), 128 + 9);
}

TEST(ChildProcess, AnArgumentIsHandedOverAsItIsNeverThroughAShell) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start("/bin/echo", {"$HOME; echo no", "a  b"}, error)) << error;
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(child.TakeOutputLines(), (std::vector<std::string>{"$HOME; echo no a  b"}));
}

TEST(ChildProcess, AProgramThatIsNotThereEndsAsAFailureToStartOrExit127) {
    ChildProcess child;
    std::string error;
    if (child.Start("/nonexistent/formrun-nothing", {}, error)) {
        // posix_spawn may report the missing file as the child's exit.
        EXPECT_EQ(child.Wait(), 127);
    } else {
        EXPECT_NE(error.find("/nonexistent/formrun-nothing"), std::string::npos) << error;
    }
}

TEST(ChildProcess, TheRunningExecutablesFolderIsKnown) {
    EXPECT_TRUE(std::filesystem::exists(ChildProcess::ExecutableFolder() / "formrun-tests"));
}

}  // namespace
