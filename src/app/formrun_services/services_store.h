#pragma once
// Everything the server keeps, in one SQLite file: environments and their values per store
// flavour, anonymous users (only a hash of each token), analytics events, collection
// documents and reviews. Safe to call from any request thread.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "connection_pool.h"
#include "database_writer.h"
#include "values_file.h"

namespace formrun_services {

struct AnalyticsEvent {
    std::string id;  // the client's id: a resent event is stored once
    std::string name;
    std::string paramsJson;
    long long clientTime = 0;
};

struct Review {
    std::string appBundle;
    int stars = 0;
    std::string appVersion;
    std::string platform;
    std::string feedback;
};

class ServicesStore {
public:
    static constexpr const char* kDatabaseFile = "services.db";

    // Opens (creating) `dataDir`/services.db.
    explicit ServicesStore(const std::filesystem::path& dataDir);

    // Makes the file's environments and store values current (other stores keep theirs).
    void ApplyValues(const std::vector<EnvironmentValues>& environments);
    // Replaces one store flavour's values; false when there is no such environment.
    bool SetStoreValues(const std::string& environmentId, const std::string& store,
                        const nlohmann::json& values);
    // A store flavour's values (an empty object when it has none); nothing when there is no
    // such environment.
    std::optional<nlohmann::json> StoreValues(const std::string& environmentId,
                                              const std::string& store);
    bool HasEnvironmentNamed(const std::string& name);

    struct SignIn {
        std::string token;
        std::string userId;
    };
    // A new anonymous user with a fresh random token.
    SignIn Register();
    // The user a token belongs to.
    std::optional<std::string> UserOfToken(const std::string& token);

    // Stores the events of one batch; returns how many were new (the others were stored
    // before under the same id).
    int InsertEvents(const std::string& userId, const std::vector<AnalyticsEvent>& events);
    void InsertDocument(const std::string& account, const std::string& origin,
                        const std::string& body);
    void InsertReview(const Review& review);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    DatabaseWriter writer_;
    ConnectionPool readers_;
};

}  // namespace formrun_services
