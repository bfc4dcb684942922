/*
 * Opens a PostgreSQL connection through libpq and runs statements on it, turning libpq's status
 * codes into PostgresError. The constructor takes its connection from Connect, which adds the time
 * limits; Exec then sends SQL and returns a PostgresResult that owns the rows. Nothing here
 * reconnects: after an error the caller can ask broken().
 */
#include "postgres_connection.h"

#include <unistd.h>

#include <cstdlib>

namespace formrun_services {

// libpq gives the count as text, "3" for three rows, and an empty string for a statement without
// one, such as CREATE TABLE, which becomes 0.
int PostgresResult::affected() const {
    const char* n = PQcmdTuples(result_.get());
    return n && *n ? std::atoi(n) : 0;
}

namespace {

PGconn* Connect(const std::string& url) {
    // connect_timeout is in seconds, the other two limits in milliseconds: "5" against "5000".
    // These strings must outlive the connect call, because values only points into them.
    const std::string timeout = std::to_string(PostgresConnection::kTimeoutSeconds);
    const std::string userTimeout = std::to_string(PostgresConnection::kTimeoutSeconds * 1000);
    const std::string statementTimeout =
        "-c statement_timeout=" + std::to_string(PostgresConnection::kTimeoutSeconds * 1000);
    // The URL first (expand_dbname), then bounds on every wait: connecting, a statement, and a
    // peer that stopped answering (keepalives, and unacknowledged data on the socket).
    const char* keys[] = {"dbname",
                          "connect_timeout",
                          "keepalives",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "tcp_user_timeout",
                          "options",
                          "application_name",
                          nullptr};
    const std::string name = "formrun-services " + std::to_string(::getpid());
    // Matched to keys by position, so both arrays change together. A silent idle peer is given up
    // after about 2 + 3 × 1 = 5 seconds; these literals do not follow kTimeoutSeconds.
    const char* values[] = {
        url.c_str(),         timeout.c_str(),          "1",          "2",    "1", "3",
        userTimeout.c_str(), statementTimeout.c_str(), name.c_str(), nullptr};
    // The 1 lets dbname hold a whole URL. Later keys override earlier ones, so these limits win
    // over any in the URL.
    return PQconnectdbParams(keys, values, 1);
}

}  // namespace

// A failed attempt still yields an object holding the error message; conn_ already owns it, so
// throwing frees it.
PostgresConnection::PostgresConnection(const std::string& url) : conn_(Connect(url), &PQfinish) {
    if (!conn_) throw PostgresError("out of memory connecting to the database");
    if (PQstatus(conn_.get()) != CONNECTION_OK)
        throw PostgresError(std::string("cannot connect to the database: ") +
                            PQerrorMessage(conn_.get()));
    // Notices ("already exists, skipping") are no news to an operator.
    PQsetNoticeProcessor(conn_.get(), [](void*, const char*) {}, nullptr);
}

PostgresResult PostgresConnection::Exec(const std::string& sql,
                                        const std::vector<std::optional<std::string>>& params) {
    // Borrows the strings in params, which outlive the call; a null pointer is sent as NULL,
    // distinct from an empty string.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    // Without parameters, a text of several statements (a migration) runs as one.
    PostgresResult result(values.empty() ? PQexec(conn_.get(), sql.c_str())
                                         : PQexecParams(conn_.get(), sql.c_str(),
                                                        static_cast<int>(values.size()), nullptr,
                                                        values.data(), nullptr, nullptr, 0));
    // A null result reads as a fatal error, so a lost connection also throws, with an empty
    // SQLSTATE.
    const ExecStatusType status = PQresultStatus(result.raw());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(result.raw(), PG_DIAG_SQLSTATE);
        throw PostgresError(PQerrorMessage(conn_.get()), state ? state : "");
    }
    return result;
}

}  // namespace formrun_services
