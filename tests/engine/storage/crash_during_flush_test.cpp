// A writer killed at random moments in the middle of its flushes never leaves a torn store, and
// every write that had returned before the kill is there afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <thread>

#include "engine/storage/preference_store.h"
#include "game/save/save_fixture.h"

namespace {

using testing_support::TempFolder;

std::string RoundKey(int round) {
    std::string key = "k";
    key += std::to_string(round);
    return key;
}

// Child: opens the store, then writes and flushes one new entry per round, reporting the round
// number on `report` after each flush has returned.
[[noreturn]] void Writer(const std::filesystem::path& file, int report, int firstRound) {
    engine::PreferenceStore store(file);
    for (int round = firstRound;; ++round) {
        store.SetString(RoundKey(round), std::to_string(round));
        store.SetString("last", std::to_string(round));
        // Some bulk so that a flush takes long enough to be interrupted.
        store.SetString("bulk", std::string(4096 + round % 512, 'x'));
        if (!store.Save()) _exit(3);
        if (::write(report, &round, sizeof round) != sizeof round) _exit(4);
    }
}

TEST(PreferenceStoreCrash, KilledWritersLeaveAReadableStoreWithEveryCompletedWrite) {
    TempFolder folder;
    const auto file = folder.path() / "preferences.json";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(0, 4000);  // microseconds
    int completed = -1;
    int interrupted = 0;
    for (int kill = 0; kill < 100; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            Writer(file, pipeFds[1], completed + 1);
        }
        ::close(pipeFds[1]);
        // Let the writer get going (one flush done), then kill it at a random later moment.
        int round = 0;
        const bool started = ::read(pipeFds[0], &round, sizeof round) == sizeof round;
        if (started) {
            completed = round;
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        }
        ::kill(child, SIGKILL);  // never leave a writer running, whatever happens below
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status))
            << "writer stopped by itself, status " << status;
        while (::read(pipeFds[0], &round, sizeof round) == sizeof round) completed = round;
        ::close(pipeFds[0]);

        // The writer's temporary is still there when the kill landed inside a flush.
        interrupted += std::filesystem::exists(folder.path() /
                                               ("preferences.json.tmp-" + std::to_string(child)));
        engine::PreferenceStore store(file);
        ASSERT_FALSE(store.setAside()) << "torn store after kill " << kill;
        for (int r = 0; r <= completed; ++r)
            ASSERT_EQ(store.GetString(RoundKey(r)), std::to_string(r))
                << "completed write " << r << " lost after kill " << kill;
        // A write may have reached the disk without its report: never fewer, at most one more.
        const int last = std::stoi(store.GetString("last").value_or("-1"));
        EXPECT_GE(last, completed);
        EXPECT_LE(last, completed + 1);
        completed = last;
    }
    EXPECT_GE(completed, 100);
    EXPECT_GE(interrupted, 10) << "too few kills landed inside a flush to show anything";
    std::printf("%d flushes completed, %d of 100 kills inside a flush\n", completed + 1,
                interrupted);
}

}  // namespace
