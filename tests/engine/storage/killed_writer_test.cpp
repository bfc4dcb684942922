// A game-like writer killed at random moments, 300 times, while it saves behind its play: every
// file it leaves is readable and a complete snapshot of one moment, everything it had flushed is
// there, and no counter goes backwards from one kill to the next.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <thread>

#include "engine/storage/atomic_file.h"
#include "engine/storage/preference_store.h"
#include "game/save/save_fixture.h"

namespace {

using testing_support::StoreOnDisk;
using testing_support::TempFolder;

constexpr int kHistory = 64;
constexpr int kFlushEvery = 8;

std::string HistoryKey(int round) {
    std::string key = "h";  // (appended: "h" + std::to_string trips a GCC 12 false warning)
    key += std::to_string(round % kHistory);
    return key;
}

// The second file holds a round and a check of it, so a torn or mixed file shows.
std::string Record(int round) {
    return "round=" + std::to_string(round) + ";check=" + std::to_string(round * 7919 % 10007);
}

// The round of a record file, or -2 when it is not a whole record.
int RoundOfRecord(const std::string& text) {
    if (!text.starts_with("round=")) return -2;
    const int round = std::atoi(text.c_str() + 6);
    return Record(round) == text ? round : -2;
}

struct Rounds {
    int store = -1;
    int record = -1;
};

// Child: like the game, goes on from the counters it finds and changes both files every round,
// never waiting for the disk; every few rounds it flushes and reports both files' rounds.
[[noreturn]] void Writer(const std::filesystem::path& folder, int report) {
    engine::SaveFiles files(folder, engine::SaveFiles::Access::Write);
    engine::PreferenceStore store(files);
    const std::optional<std::string> found = files.Read("record.json");
    int record = found ? RoundOfRecord(*found) : -1;
    for (int round = std::stoi(store.GetString("a").value_or("-1")) + 1;; ++round) {
        const std::string r = std::to_string(round);
        for (const char* key : {"a", "b", "c"}) store.SetString(key, r);
        store.SetString(HistoryKey(round), r);
        // Some bulk so that a write takes long enough to be interrupted.
        store.SetString("bulk", std::string(4096 + round % 512, 'x'));
        if (!store.Save() || !files.Write("record.json", Record(++record))) _exit(3);
        if (round % kFlushEvery != 0) continue;
        if (!files.Flush()) _exit(4);
        const Rounds flushed{round, record};
        if (::write(report, &flushed, sizeof flushed) != sizeof flushed) _exit(5);
    }
}

int Temporaries(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
}

TEST(KilledWriter, EveryFileIsACompleteSnapshotAndNothingFlushedIsLost) {
    TempFolder folder;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(0, 4000);  // microseconds
    int storeRound = -1, recordRound = -1;
    int interrupted = 0;
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            Writer(folder.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let the writer get going (one flush done), then kill it at a random later moment.
        Rounds flushed, reported;
        const bool started = ::read(pipeFds[0], &flushed, sizeof flushed) == sizeof flushed;
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(child, SIGKILL);  // never leave a writer running, whatever happens below
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status))
            << "writer stopped by itself, status " << status;
        while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
            flushed = reported;
        ::close(pipeFds[0]);
        interrupted += Temporaries(folder.path()) > 0;

        StoreOnDisk store(folder.path());
        ASSERT_EQ(store->problem(), "") << "torn store after kill " << kill;
        const int last = std::stoi(store->GetString("a").value_or("-1"));
        // One moment: every entry of the snapshot belongs to the same round.
        ASSERT_EQ(store->GetString("b"), std::to_string(last)) << "kill " << kill;
        ASSERT_EQ(store->GetString("c"), std::to_string(last)) << "kill " << kill;
        ASSERT_EQ(store->GetString("bulk"), std::string(4096 + last % 512, 'x'));
        ASSERT_EQ(store->GetString(HistoryKey(last)), std::to_string(last));
        for (int i = 0; i < kHistory; ++i) {
            const auto h = store->GetString(HistoryKey(i));
            if (!h) continue;
            const int v = std::stoi(*h);
            ASSERT_TRUE(v % kHistory == i && v <= last && v > last - kHistory)
                << "h" << i << " = " << v << " beside round " << last;
        }
        const std::optional<std::string> record =
            engine::AtomicFile::Read(folder.path() / "record.json");
        ASSERT_TRUE(record) << "kill " << kill;
        const int recorded = RoundOfRecord(*record);
        ASSERT_GE(recorded, 0) << "torn record after kill " << kill << ": " << *record;
        // What was flushed is there, and no file went back to an older moment.
        ASSERT_GE(last, flushed.store) << "kill " << kill;
        ASSERT_GE(recorded, flushed.record) << "kill " << kill;
        ASSERT_GE(last, storeRound) << "store went backwards at kill " << kill;
        ASSERT_GE(recorded, recordRound) << "record went backwards at kill " << kill;
        storeRound = last;
        recordRound = recorded;
    }
    // The next writer clears what the killed ones left half-written.
    engine::SaveFiles next(folder.path(), engine::SaveFiles::Access::Write);
    EXPECT_EQ(Temporaries(folder.path()), 0);
    EXPECT_GE(storeRound, kKills);  // every writer flushed at least one round of its own
    EXPECT_GE(interrupted, kKills / 10) << "too few kills landed inside a write to show anything";
    std::printf("%d kills, %d inside a write; last rounds on disk: store %d, record %d\n", kKills,
                interrupted, storeRound, recordRound);
}

}  // namespace
