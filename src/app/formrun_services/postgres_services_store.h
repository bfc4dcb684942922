#pragma once
// The services' store in a PostgreSQL database that many servers share. Nothing lives in the
// server between requests: every token, value and link is read from the database when asked
// for, so any server can answer any request and a killed one loses nothing. Connections are
// pooled and made again when the database comes back; a failure is a StoreError the request
// turns into 503. Numbered migrations bring the tables up to date at start, under an advisory
// lock, so servers starting together take turns.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "postgres_connection.h"
#include "services_store.h"

namespace formrun_services {

class PostgresServicesStore : public ServicesStore {
public:
    // The tables' layout: the highest migration there is.
    static constexpr int kSchemaVersion = 1;

    // Brings the tables up to date now when the database answers (else on the first request
    // that reaches it). Holds at most `maxConnections` connections at once.
    PostgresServicesStore(std::string url, int maxConnections);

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
    bool StorageFull() override { return full_; }
    bool Reachable() override;
    bool LeadsValuesImport() override;

private:
    // May `work` run again on a fresh connection when the one it had turns out to be dead (a
    // connection left from before the database restarted)? Only where running twice stores
    // nothing twice.
    enum class Retry { kSafe, kNever };
    template <class Work>
    auto With(Retry retry, Work work);
    std::unique_ptr<PostgresConnection> Borrow();
    void Return(std::unique_ptr<PostgresConnection> connection);
    void Migrate(PostgresConnection& db);

    std::string url_;
    int maxConnections_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    int open_ = 0;
    std::atomic<bool> migrated_{false};
    std::atomic<bool> full_{false};
    // The session that holds the values importer's lock while this server leads.
    std::mutex leadMutex_;
    std::unique_ptr<PostgresConnection> lead_;
    bool leading_ = false;
};

}  // namespace formrun_services
