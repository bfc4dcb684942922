#pragma once
// One libpq connection to the services' PostgreSQL database. Every wait on the server is
// bounded (connecting, each statement, a silent peer), so a database that goes away fails a
// request within seconds instead of holding it. A connection the server dropped reports
// itself broken and is replaced, not reused.
#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace formrun_services {

// A statement the database refused or could not run.
class PostgresError : public std::runtime_error {
public:
    explicit PostgresError(const std::string& what, std::string sqlState = "")
        : std::runtime_error(what), sqlState_(std::move(sqlState)) {}
    // The five-character SQLSTATE ("53100": the disk is full); empty when there was no answer.
    const std::string& sqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

class PostgresResult {
public:
    explicit PostgresResult(PGresult* result) : result_(result, &PQclear) {}
    int rows() const { return PQntuples(result_.get()); }
    bool null(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
    std::string text(int row, int column) const { return PQgetvalue(result_.get(), row, column); }
    // Rows an INSERT, UPDATE or DELETE touched.
    int affected() const;
    PGresult* raw() const { return result_.get(); }

private:
    std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

class PostgresConnection {
public:
    // Seconds any one wait on the database may take.
    static constexpr int kTimeoutSeconds = 5;

    // Connects to `url` (postgresql://...); throws PostgresError when it cannot.
    explicit PostgresConnection(const std::string& url);
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs one statement with text parameters (nothing: NULL), or without any a text of
    // statements; throws PostgresError.
    PostgresResult Exec(const std::string& sql,
                        const std::vector<std::optional<std::string>>& params = {});
    // Whether the connection is gone (the server ended it, or the network did).
    bool broken() const { return PQstatus(conn_.get()) != CONNECTION_OK; }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn_;
};

}  // namespace formrun_services
