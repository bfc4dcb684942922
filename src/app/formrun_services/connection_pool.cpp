/*
 * Lends read-only connections, reusing the one returned last and opening another when none is
 * idle, so the pool holds as many as were ever lent at once.
 */
#include "connection_pool.h"

namespace formrun_services {

ConnectionPool::Lease ConnectionPool::Borrow() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<PreparedDatabase> db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    // Opened after the lock is released, so a slow open does not hold up other threads.
    return Lease(*this, std::make_unique<PreparedDatabase>(file_, SQLite::OPEN_READONLY));
}

void ConnectionPool::Return(std::unique_ptr<PreparedDatabase> db) {
    // Must come before the push, after which another thread may take the connection.
    db->Finish();
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
}

}  // namespace formrun_services
