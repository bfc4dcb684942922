#pragma once
// A formrun-services server on a free loopback port over a fresh data folder, serving the
// shipped values (their links pointed at this server) and the shipped pictures.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "game/save/save_fixture.h"
#include "services_server.h"

namespace testing_support {

class ServicesServerFixture {
public:
    static constexpr const char* kShippedBase = "http://127.0.0.1:8787";

    // `adjust` changes the options (limits, quotas, TLS...) before the server starts.
    explicit ServicesServerFixture(
        std::string adminToken = "",
        const std::function<void(formrun_services::ServerOptions&)>& adjust = {}) {
        formrun_services::ServerOptions options;
        options.port = 0;
        options.dataDir = folder_.path() / "server";
        options.valuesFile = folder_.path() / "values.json";
        options.picturesDir =
            std::filesystem::path(FORMRUN_SOURCE_DIR) / "assets" / "services" / "pictures";
        options.adminToken = std::move(adminToken);
        if (adjust) adjust(options);
        server_ = std::make_unique<formrun_services::ServicesServer>(options);
        server_->Bind();
        Replace(ShippedValues().dump(2));
        server_->Start();
    }

    formrun_services::ServicesServer& server() { return *server_; }
    std::string base() const { return server_->BaseUrl(); }

    // The shipped values file with its links pointing at this server.
    nlohmann::json ShippedValues() const {
        std::ifstream in(std::filesystem::path(FORMRUN_SOURCE_DIR) / "config" /
                         "services-values.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        for (std::size_t at; (at = s.find(kShippedBase)) != std::string::npos;)
            s.replace(at, std::string(kShippedBase).size(), base());
        return nlohmann::json::parse(s);
    }

    // Replaces the values file and waits until the server has applied it.
    void WriteValues(const nlohmann::json& doc) {
        const int before = server_->valuesApplied();
        Replace(doc.dump(2));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server_->valuesApplied() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Replaces the values file with any text and gives the server time to read it.
    void WriteValuesText(const std::string& text) {
        Replace(text);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(3 * formrun_services::ValuesFileWatcher::kIntervalMs));
    }

    // Rows of a table of the server's database.
    int Count(const std::string& table) {
        SQLite::Database db(server_->databaseFile().string(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT COUNT(*) FROM " + table).getInt();
    }
    // The first column of every row of a query.
    std::vector<std::string> Column(const std::string& query) {
        SQLite::Database db(server_->databaseFile().string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, query);
        std::vector<std::string> out;
        while (q.executeStep()) out.push_back(q.getColumn(0).getString());
        return out;
    }

    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    void Replace(const std::string& text) {
        const auto file = folder_.path() / "values.json";
        std::ofstream(file, std::ios::trunc) << text;
        // A new modification time even within the file system's time granularity.
        std::filesystem::last_write_time(
            file, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++writes_));
    }

    TempFolder folder_;
    std::unique_ptr<formrun_services::ServicesServer> server_;
    int writes_ = 0;
};

}  // namespace testing_support
