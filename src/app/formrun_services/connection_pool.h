#pragma once
// Reading connections to the server's database, lent to request threads one at a time (WAL lets
// them read while the writer writes).
#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace formrun_services {

class ConnectionPool {
public:
    explicit ConnectionPool(std::filesystem::path file) : file_(std::move(file)) {}

    // A connection for the length of one scope; it goes back to the pool when the lease ends.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SQLite::Database> db)
            : pool_(pool), db_(std::move(db)) {}
        ~Lease() { pool_.Return(std::move(db_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SQLite::Database& operator*() const { return *db_; }
        SQLite::Database* operator->() const { return db_.get(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<SQLite::Database> db_;
    };

    Lease Borrow();

private:
    void Return(std::unique_ptr<SQLite::Database> db);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SQLite::Database>> idle_;
};

}  // namespace formrun_services
