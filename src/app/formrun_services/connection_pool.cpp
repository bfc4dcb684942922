/*
 * Lends read-only SQLite connections: Borrow takes an idle one or opens another, and the end of
 * the Lease hands it back through Return, so the pool grows to the most ever lent at once.
 */
#include "connection_pool.h"

#include "database_writer.h"

namespace formrun_services {

ConnectionPool::Lease ConnectionPool::Borrow() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<SQLite::Database> db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    // Opened outside the lock, so a slow open holds up no other thread.
    auto db = std::make_unique<SQLite::Database>(file_.string(), SQLite::OPEN_READONLY);
    DatabaseWriter::Configure(*db);
    return Lease(*this, std::move(db));
}

void ConnectionPool::Return(std::unique_ptr<SQLite::Database> db) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
}

}  // namespace formrun_services
