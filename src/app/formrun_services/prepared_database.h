#pragma once
// A connection to the server's database that prepares each statement once and keeps it: the
// same text asked for again gets the same statement back, reset and unbound.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace formrun_services {

class PreparedDatabase {
public:
    PreparedDatabase(const std::filesystem::path& file, int flags);

    SQLite::Statement& Statement(const std::string& sql);
    // Resets every statement, so none holds a read of an old snapshot open.
    void Finish();
    SQLite::Database& db() { return db_; }

private:
    SQLite::Database db_;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

}  // namespace formrun_services
