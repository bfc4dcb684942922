/*
 * Funnels the writes of many threads through one SQLite connection. Run queues the address of an
 * entry and sleeps; the thread in Loop takes the whole queue, has Commit run it as one
 * transaction, then marks the entries finished and wakes their callers. The mutex guards the queue
 * and the flags but is released while the database works.
 */
#include "database_writer.h"

#include <sqlite3.h>

namespace formrun_services {

DatabaseWriter::DatabaseWriter(const std::filesystem::path& file)
    : db_(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
    Configure(db_);
    // WAL: readers never wait for the writer. NORMAL: a commit survives the server's crash
    // without a disk sync per commit (the sync happens at checkpoints).
    db_.exec("PRAGMA journal_mode=WAL");
    db_.exec("PRAGMA synchronous=NORMAL");
    thread_ = std::thread([this] { Loop(); });
}

DatabaseWriter::~DatabaseWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    thread_.join();
}

void DatabaseWriter::Configure(SQLite::Database& db) {
    db.setBusyTimeout(5000);
    db.exec("PRAGMA foreign_keys=ON");
}

void DatabaseWriter::Run(Job job) {
    // This lives on the caller's stack and the queue holds only its address, so Run must not leave
    // before the entry is finished.
    Pending pending{std::move(job), nullptr, false};
    std::unique_lock lock(mutex_);
    queue_.push_back(&pending);
    queued_.notify_one();
    finished_.wait(lock, [&] { return pending.finished; });
    if (pending.error) std::rethrow_exception(pending.error);
}

void DatabaseWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping and drained
        std::deque<Pending*> batch;
        // Jobs that arrive during the commit collect in the emptied queue and form the next batch.
        batch.swap(queue_);
        lock.unlock();
        Commit(batch);
        lock.lock();
        for (Pending* p : batch) p->finished = true;
        finished_.notify_all();
    }
}

void DatabaseWriter::Commit(std::deque<Pending*>& batch) {
    try {
        db_.exec("BEGIN IMMEDIATE");
        for (Pending* p : batch) {
            db_.exec("SAVEPOINT job");
            try {
                p->job(db_);
                db_.exec("RELEASE job");
            } catch (...) {
                p->error = std::current_exception();
                // ROLLBACK TO undoes the job's changes but keeps the savepoint open, so it still
                // has to be released.
                db_.exec("ROLLBACK TO job");
                db_.exec("RELEASE job");
            }
        }
        db_.exec("COMMIT");
    } catch (...) {
        // The commit itself failed: nothing of the batch is stored.
        const std::exception_ptr error = std::current_exception();
        try {
            // SQLite ends the transaction itself on some errors; autocommit is 0 only while one is
            // still open.
            if (!db_.getHandle() || sqlite3_get_autocommit(db_.getHandle()) == 0)
                db_.exec("ROLLBACK");
        } catch (...) {
        }
        // A job that failed by itself keeps its own exception.
        for (Pending* p : batch)
            if (!p->error) p->error = error;
    }
}

}  // namespace formrun_services
