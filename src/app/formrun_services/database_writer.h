#pragma once
// The server's one writing connection. Request threads hand it jobs and wait; its thread runs
// every job that is waiting in one transaction (each job in a savepoint of its own, so one
// failing job leaves the others in), commits, and only then lets the requests answer. Many
// small writes thus share a commit, and nothing is reported stored before it is.
#include <SQLiteCpp/Database.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace formrun_services {

class DatabaseWriter {
public:
    using Job = std::function<void(SQLite::Database&)>;

    // Opens (creating) the database file in WAL mode and starts the writing thread.
    explicit DatabaseWriter(const std::filesystem::path& file);
    // Finishes every queued job, then stops.
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // Runs `job` on the writing connection and returns once it is committed; an exception the
    // job threw (or a failed commit) is thrown here.
    void Run(Job job);

    // Settings every connection of the server uses.
    static void Configure(SQLite::Database& db);

private:
    struct Pending {
        Job job;
        std::exception_ptr error;
        bool finished = false;
    };
    void Loop();
    void Commit(std::deque<Pending*>& batch);

    SQLite::Database db_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Pending*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace formrun_services
