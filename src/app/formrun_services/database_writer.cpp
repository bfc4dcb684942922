#include "database_writer.h"

#include <sqlite3.h>

#include <SQLiteCpp/Exception.h>

namespace formrun_services {

DatabaseWriter::DatabaseWriter(const std::filesystem::path& file, const WriterOptions& options)
    : db_(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE), file_(file) {
    // WAL: readers never wait for the writer. FULL syncs the log at every commit, which group
    // commit shares among every request of the batch.
    db_.db().exec("PRAGMA journal_mode=WAL");
    db_.db().exec(options.durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    if (options.maxBytes > 0) {
        const std::int64_t page = db_.db().execAndGet("PRAGMA page_size").getInt64();
        db_.db().exec("PRAGMA max_page_count=" +
                      std::to_string(std::max<std::int64_t>(
                          1, static_cast<std::int64_t>(options.maxBytes) / page)));
    }
    db_.db().exec("PRAGMA wal_autocheckpoint=0");
    thread_ = std::thread([this] { Loop(); });
    checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

void DatabaseWriter::CheckpointLoop() {
    PreparedDatabase db(file_, SQLite::OPEN_READWRITE);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        checkpointWake_.wait_for(lock, std::chrono::milliseconds(kCheckpointMs));
        lock.unlock();
        try {
            // PASSIVE: never waits for readers or the writer; what it cannot copy waits for
            // the next round.
            db.db().exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const SQLite::Exception&) {
        }
        lock.lock();
    }
}

DatabaseWriter::~DatabaseWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    checkpointWake_.notify_all();
    thread_.join();
    checkpointer_.join();
}

bool DatabaseWriter::IsStorageFull(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const SQLite::Exception& e) {
        return (e.getErrorCode() & 0xff) == SQLITE_FULL;
    } catch (...) {
    }
    return false;
}

void DatabaseWriter::Run(Job job) {
    Pending pending{std::move(job), nullptr};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&pending);
    }
    queued_.notify_one();
    pending.done.acquire();
    if (pending.error) std::rethrow_exception(pending.error);
}

void DatabaseWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping and drained
        std::deque<Pending*> batch;
        batch.swap(queue_);
        lock.unlock();
        Commit(batch);
        // Each request of this commit, and no other, is woken; none is touched after that.
        for (Pending* p : batch) p->done.release();
        lock.lock();
    }
}

void DatabaseWriter::Commit(std::deque<Pending*>& batch) {
    SQLite::Database& db = db_.db();
    std::exception_ptr full;
    try {
        db.exec("BEGIN IMMEDIATE");
        for (Pending* p : batch) {
            db.exec("SAVEPOINT job");
            try {
                p->job(db_);
                db_.Finish();
                db.exec("RELEASE job");
            } catch (...) {
                p->error = std::current_exception();
                db_.Finish();
                if (IsStorageFull(p->error)) full = p->error;
                // A full disk may have ended the whole transaction already.
                if (sqlite3_get_autocommit(db.getHandle()) != 0) throw;
                db.exec("ROLLBACK TO job");
                db.exec("RELEASE job");
            }
        }
        db.exec("COMMIT");
    } catch (...) {
        // The transaction failed as a whole: nothing of the batch is stored.
        const std::exception_ptr error = std::current_exception();
        if (IsStorageFull(error)) full = error;
        try {
            if (sqlite3_get_autocommit(db.getHandle()) == 0) db.exec("ROLLBACK");
        } catch (...) {
        }
        for (Pending* p : batch)
            if (!p->error || full) p->error = full ? full : error;
    }
    full_ = static_cast<bool>(full);
}

}  // namespace formrun_services
