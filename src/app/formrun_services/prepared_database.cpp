/*
 * Caches prepared SQLite statements by their SQL text on one connection. Asking for the same text
 * again clears the statement handed out before, so its earlier user must be done.
 */
#include "prepared_database.h"

namespace formrun_services {

PreparedDatabase::PreparedDatabase(const std::filesystem::path& file, int flags)
    : db_(file.string(), flags) {
    db_.setBusyTimeout(5000);
    // SQLite keeps this setting per connection.
    db_.exec("PRAGMA foreign_keys=ON");
}

SQLite::Statement& PreparedDatabase::Statement(const std::string& sql) {
    std::unique_ptr<SQLite::Statement>& statement = statements_[sql];
    if (!statement) {
        statement = std::make_unique<SQLite::Statement>(db_, sql);
    } else {
        statement->reset();
        statement->clearBindings();
    }
    return *statement;
}

void PreparedDatabase::Finish() {
    for (auto& [sql, statement] : statements_) statement->reset();
}

}  // namespace formrun_services
