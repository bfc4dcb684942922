#pragma once
// The server's one writing connection. Request threads hand it jobs and wait; its thread runs
// every job that is waiting in one transaction (each job in a savepoint of its own, so one
// failing job leaves the others in), commits, and only then wakes each waiting request, and
// only those of that commit. Many small writes thus share one commit and one disk sync, and
// nothing is reported stored before it is on the disk.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>

#include "prepared_database.h"

namespace formrun_services {

struct WriterOptions {
    // Every commit synced to the disk before it is answered, so a power cut loses nothing that
    // was acknowledged; off, a commit survives the server's crash but a power cut may take the
    // last ones.
    bool durable = true;
    // The database may grow to this many bytes (0: as far as the disk goes); beyond, writes
    // fail as on a full disk.
    std::uint64_t maxBytes = 0;
};

class DatabaseWriter {
public:
    using Job = std::function<void(PreparedDatabase&)>;

    // Opens (creating) the database file in WAL mode and starts the writing thread.
    DatabaseWriter(const std::filesystem::path& file, const WriterOptions& options);
    static constexpr int kCheckpointMs = 500;

    // Finishes every queued job, then stops.
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // Runs `job` on the writing connection and returns once it is committed; an exception the
    // job threw (or a failed commit) is thrown here.
    void Run(Job job);

    // Whether the last commit failed for want of room (the disk, or the size allowed).
    bool storageFull() const { return full_; }

    // Whether an error of the database says it has no room left.
    static bool IsStorageFull(const std::exception_ptr& error);

private:
    struct Pending {
        Job job;
        std::exception_ptr error;
        std::binary_semaphore done{0};
    };
    void Loop();
    void Commit(std::deque<Pending*>& batch);
    void CheckpointLoop();

    PreparedDatabase db_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Pending*> queue_;
    bool stopping_ = false;
    std::atomic<bool> full_{false};
    std::thread thread_;
    // Copies the log into the database file on a connection and thread of its own, so no commit
    // waits for it.
    std::filesystem::path file_;
    std::condition_variable checkpointWake_;
    std::thread checkpointer_;
};

}  // namespace formrun_services
