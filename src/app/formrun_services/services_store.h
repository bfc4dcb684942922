#pragma once
// Everything the server keeps: environments and their values per store flavour, anonymous users
// (only a digest of each token), analytics events, collection documents and reviews. The server
// sees only this interface, so another database can stand behind it (SqliteServicesStore is the
// one there is). Safe to call from any request thread; a write returns once it is committed
// (and, when the store is durable, on the disk).
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "values_file.h"

namespace formrun_services {

struct AnalyticsEvent {
    std::string id;  // the client's id, unique per player: a resent event is stored once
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

// A read or write the database could not do; `full` when it has no room left.
class StoreError : public std::runtime_error {
public:
    StoreError(bool full, const std::string& what) : std::runtime_error(what), full_(full) {}
    bool full() const { return full_; }

private:
    bool full_;
};

class ServicesStore {
public:
    virtual ~ServicesStore() = default;

    // Makes the file's environments and store values current (other stores keep theirs).
    virtual void ApplyValues(const std::vector<EnvironmentValues>& environments) = 0;
    // Replaces one store flavour's values; false when there is no such environment.
    virtual bool SetStoreValues(const std::string& environmentId, const std::string& store,
                                const nlohmann::json& values) = 0;
    // A store flavour's values (an empty object when it has none); nothing when there is no
    // such environment.
    virtual std::optional<nlohmann::json> StoreValues(const std::string& environmentId,
                                                      const std::string& store) = 0;
    virtual bool HasEnvironmentNamed(const std::string& name) = 0;

    struct SignIn {
        std::string token;
        std::string userId;
    };
    // A new anonymous user with a fresh random token.
    virtual SignIn Register() = 0;
    // The user a token belongs to.
    virtual std::optional<std::string> UserOfToken(const std::string& token) = 0;

    // Stores one player's batch of events; returns how many were new (the others were stored
    // before under the same id by the same player).
    virtual int InsertEvents(const std::string& userId,
                             const std::vector<AnalyticsEvent>& events) = 0;
    virtual void InsertDocument(const std::string& account, const std::string& origin,
                                const std::string& body) = 0;
    virtual void InsertReview(const Review& review) = 0;

    // Whether writes fail for want of room. While they do, every call tries a small write to
    // see whether room came back.
    virtual bool StorageFull() = 0;
};

}  // namespace formrun_services
