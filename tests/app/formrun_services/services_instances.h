#pragma once
// formrun-services instances as processes on one PostgreSQL database, each on a fixed loopback
// port (so a killed one starts again where it was), all watching one values file.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/formrun_services/postgres_cluster.h"
#include "app/formrun_services/services_process.h"

namespace testing_support {

// The instances' processes on fixed ports (so one can start again where it was), their data
// folders beside the values file they watch.
class Instances {
public:
    static constexpr int kCount = 3;
    static constexpr const char* kAdminToken = "an-admin-credential-for-tests";

    Instances(const PostgresCluster& db, const std::filesystem::path& folder)
        : db_(db), folder_(folder) {
        std::ifstream in(std::filesystem::path(FORMRUN_SOURCE_DIR) / "config" /
                         "services-values.json");
        values_ = nlohmann::json::parse(in);
        WriteValues(values_);
        // Everyone comes from the balancer's address: only the per-player quotas hold here.
        std::ofstream(folder_ / "settings.json")
            << R"({"version": 1, "quotas": {"signUpsPerAddress": {"count": 0, "seconds": 1},
                  "eventsPerAddress": {"count": 0, "seconds": 1}}})";
        for (int i = 0; i < kCount; ++i) ports_.push_back(testing_support::FreeLoopbackPort());
        processes_.resize(kCount);
        for (int i = 0; i < kCount; ++i) Start(i);
    }
    void Start(int i) {
        ::setenv("FORMRUN_SERVICES_ADMIN_TOKEN", kAdminToken, 1);
        processes_[i] = std::make_unique<ServicesProcess>(
            folder_ / ("instance" + std::to_string(i)),
            std::vector<std::string>{"--database", db_.url(), "--values",
                                     (folder_ / "values.json").string(), "--settings",
                                     (folder_ / "settings.json").string(), "--threads", "32"},
            ports_[i]);
        ::unsetenv("FORMRUN_SERVICES_ADMIN_TOKEN");
    }
    ServicesProcess& operator[](int i) { return *processes_[i]; }
    const std::vector<int>& ports() const { return ports_; }

    // Replaces the values file; the importer applies it.
    void WriteValues(const nlohmann::json& doc) {
        const auto file = folder_ / "values.json";
        std::ofstream(folder_ / "values.json.new") << doc.dump(2);
        std::filesystem::rename(folder_ / "values.json.new", file);
        std::filesystem::last_write_time(
            file, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++writes_));
    }
    nlohmann::json values() const { return values_; }
    // The shipped values with their links pointed at `port` (the balancer's).
    nlohmann::json ValuesLinkedTo(int port) const {
        std::string text = values_.dump();
        const std::string shipped = "http://127.0.0.1:8787";
        for (std::size_t at; (at = text.find(shipped)) != std::string::npos;)
            text.replace(at, shipped.size(), "http://127.0.0.1:" + std::to_string(port));
        return nlohmann::json::parse(text);
    }

    // The process whose session holds the values importer's lock, or -1.
    int Importer() const {
        const auto names = db_.Column(
            "SELECT a.application_name FROM pg_locks l JOIN pg_stat_activity a USING(pid) "
            "WHERE l.locktype = 'advisory' AND l.granted AND l.objid = 73060002");
        for (int i = 0; i < kCount; ++i)
            for (const std::string& n : names)
                if (processes_[i] &&
                    n == "formrun-services " + std::to_string(processes_[i]->pid()))
                    return i;
        return -1;
    }

private:
    const PostgresCluster& db_;
    std::filesystem::path folder_;
    nlohmann::json values_;
    std::vector<int> ports_;
    std::vector<std::unique_ptr<ServicesProcess>> processes_;
    int writes_ = 0;
};

}  // namespace testing_support
