#pragma once
// The services' store in one SQLite file (WAL) of the server's data folder: one writing
// connection that commits in groups (DatabaseWriter) and reading connections lent to request
// threads, every statement prepared once per connection. Opening an older file brings its
// tables up to date in place.
#include <filesystem>

#include "connection_pool.h"
#include "database_writer.h"
#include "services_store.h"

namespace formrun_services {

class SqliteServicesStore : public ServicesStore {
public:
    static constexpr const char* kDatabaseFile = "services.db";
    // The tables' layout; PRAGMA user_version of a file says which it has.
    static constexpr int kSchemaVersion = 1;

    // Opens (creating) `dataDir`/services.db.
    SqliteServicesStore(const std::filesystem::path& dataDir, const WriterOptions& options);

    void ApplyValues(const std::vector<EnvironmentValues>& environments) override;
    bool SetStoreValues(const std::string& environmentId, const std::string& store,
                        const nlohmann::json& values) override;
    std::optional<nlohmann::json> StoreValues(const std::string& environmentId,
                                              const std::string& store) override;
    bool HasEnvironmentNamed(const std::string& name) override;
    SignIn Register() override;
    std::optional<std::string> UserOfToken(const std::string& token) override;
    int InsertEvents(const std::string& userId, const std::vector<AnalyticsEvent>& events) override;
    void InsertDocument(const std::string& account, const std::string& origin,
                        const std::string& body) override;
    void InsertReview(const Review& review) override;
    bool StorageFull() override;

    const std::filesystem::path& file() const { return file_; }

private:
    // Runs a write, its database errors turned into StoreError.
    void Write(const DatabaseWriter::Job& job);
    template <class Read>
    auto ReadWith(Read read);

    std::filesystem::path file_;
    DatabaseWriter writer_;
    ConnectionPool readers_;
};

}  // namespace formrun_services
