#pragma once
// Reading connections to the server's database, lent to request threads one at a time (WAL lets
// them read while the writer writes). Each keeps its prepared statements.
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "prepared_database.h"

namespace formrun_services {

class ConnectionPool {
public:
    explicit ConnectionPool(std::filesystem::path file) : file_(std::move(file)) {}

    // A connection for the length of one scope; it goes back to the pool when the lease ends.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<PreparedDatabase> db)
            : pool_(pool), db_(std::move(db)) {}
        ~Lease() { pool_.Return(std::move(db_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PreparedDatabase& operator*() const { return *db_; }
        PreparedDatabase* operator->() const { return db_.get(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<PreparedDatabase> db_;
    };

    Lease Borrow();

private:
    void Return(std::unique_ptr<PreparedDatabase> db);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<PreparedDatabase>> idle_;
};

}  // namespace formrun_services
