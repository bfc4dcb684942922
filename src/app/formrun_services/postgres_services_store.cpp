/*
 * Keeps the services' tables in PostgreSQL through a bounded pool of connections. A public call
 * that touches the tables hands its work to With, which borrows a connection, brings the tables up
 * to date if that hasn't happened yet, runs the work, gives the connection back and turns database
 * errors into StoreError. Writes of several statements go through Transaction, so they land whole
 * or not at all. The pool's counters and idle list are shared under one mutex. The values
 * importer's lock lives outside the pool, on a session of its own with its own mutex.
 */
#include "postgres_services_store.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/log.h"
#include "store_secrets.h"

namespace formrun_services {

namespace {

using S = StoreSecrets;

// Advisory locks of this database's servers: one held while migrating, one by the server that
// imports the values file.
constexpr const char* kMigrationLock = "73060001";
// Must differ from kMigrationLock: session and transaction advisory locks share one key space, and
// this one is held as long as the leader's session lives, which would keep other servers waiting
// in Migrate.
constexpr const char* kValuesImportLock = "73060002";

struct Migration {
    int version;
    const char* sql;
};

// The same tables as the SQLite store's, in PostgreSQL's words. A new layout is a new entry at
// the end; an entry once shipped never changes.
constexpr Migration kMigrations[] = {
    {1, R"sql(
CREATE TABLE environments(id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE store_values(
  environment_id TEXT NOT NULL REFERENCES environments(id) ON DELETE CASCADE,
  store TEXT NOT NULL, values_json TEXT NOT NULL, updated_at BIGINT NOT NULL,
  PRIMARY KEY(environment_id, store));
CREATE TABLE users(id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE,
  created_at BIGINT NOT NULL);
CREATE TABLE analytics_events(
  event_id TEXT NOT NULL, user_id TEXT NOT NULL, name TEXT NOT NULL,
  params_json TEXT NOT NULL, client_time BIGINT NOT NULL, received_at BIGINT NOT NULL,
  PRIMARY KEY(user_id, event_id));
CREATE TABLE collection_documents(
  id BIGSERIAL PRIMARY KEY, account TEXT NOT NULL, origin TEXT NOT NULL, body TEXT NOT NULL,
  received_at BIGINT NOT NULL);
CREATE TABLE reviews(
  id BIGSERIAL PRIMARY KEY, app_bundle TEXT NOT NULL, stars INTEGER NOT NULL,
  app_version TEXT NOT NULL, platform TEXT NOT NULL, feedback TEXT NOT NULL,
  received_at BIGINT NOT NULL);
)sql"},
};
// Ties the list to the version. With a second entry and kSchemaVersion still 1, a server would
// record version 2 and then refuse its own database at the next start.
static_assert(std::size(kMigrations) == PostgresServicesStore::kSchemaVersion);

// The SQLSTATE for a full disk. With picks it out to raise full_ and to mark the StoreError as a
// storage problem.
constexpr const char* kDiskFull = "53100";

// Runs `work` between BEGIN and COMMIT; anything thrown rolls it back.
template <class Work>
void Transaction(PostgresConnection& db, Work work) {
    // Stays outside the try: if BEGIN fails, there is nothing to roll back.
    db.Exec("BEGIN");
    try {
        work();
        db.Exec("COMMIT");
    } catch (...) {
        // A failed statement leaves a live session in an aborted transaction that refuses further
        // statements, and this connection goes back to the pool, so it has to be rolled back
        // first. On a broken connection the server ends the transaction by itself.
        if (!db.broken()) {
            try {
                // An error from ROLLBACK is dropped so that the first one, with its SQLSTATE, is
                // what reaches With.
                db.Exec("ROLLBACK");
            } catch (const PostgresError&) {
            }
        }
        throw;
    }
}

// Replaces the store's whole JSON rather than merging into it. The environment's row must exist
// already, or the foreign key refuses the insert; both callers see to that earlier in the same
// transaction.
void PutStoreValues(PostgresConnection& db, const std::string& environmentId,
                    const std::string& store, const nlohmann::json& values) {
    db.Exec(
        "INSERT INTO store_values VALUES($1, $2, $3, $4) ON CONFLICT(environment_id, store) "
        "DO UPDATE SET values_json = excluded.values_json, updated_at = excluded.updated_at",
        {environmentId, store, S::Dump(values), std::to_string(S::Now())});
}

}  // namespace

void PostgresServicesStore::Migrate(PostgresConnection& db) {
    Transaction(db, [&] {
        // Waits for another server's migration and is released by COMMIT or ROLLBACK. The version
        // is read only after the lock is held, so a server that waited sees what the other one
        // recorded and skips it.
        db.Exec("SELECT pg_advisory_xact_lock($1)", {kMigrationLock});
        db.Exec(
            "CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY, "
            "applied_at BIGINT NOT NULL)");
        const int version = std::stoi(
            db.Exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").text(0, 0));
        if (version > kSchemaVersion)
            throw std::runtime_error("the database was written by a newer formrun-services");
        // Runs the entries above the recorded version in order: from 0 it runs entry 1, from 1 it
        // runs none. PostgreSQL's DDL is transactional, so a failing entry leaves neither tables
        // nor a version row behind.
        for (const Migration& m : kMigrations) {
            if (m.version <= version) continue;
            db.Exec(m.sql);
            db.Exec("INSERT INTO schema_migrations VALUES($1, $2)",
                    {std::to_string(m.version), std::to_string(S::Now())});
        }
    });
    // Set only once the commit went through. Two requests may both find it false and both migrate;
    // the lock makes them take turns and the second finds nothing to do.
    migrated_ = true;
}

// Hands out an idle connection or opens a new one while fewer than maxConnections_ exist. open_
// counts idle and borrowed connections together, so each successful Borrow needs one Return, or
// its place in the pool is lost.
std::unique_ptr<PostgresConnection> PostgresServicesStore::Borrow() {
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, std::chrono::seconds(PostgresConnection::kTimeoutSeconds),
                            [&] { return !idle_.empty() || open_ < maxConnections_; }))
        throw StoreError(false, "every connection to the database is busy");
    if (!idle_.empty()) {
        std::unique_ptr<PostgresConnection> db = std::move(idle_.back());
        idle_.pop_back();
        return db;
    }
    // The place is taken before the mutex is released, so a slow connect blocks nobody else and
    // threads connecting at the same time can't pass the limit.
    ++open_;
    lock.unlock();
    try {
        return std::make_unique<PostgresConnection>(url_);
    } catch (...) {
        // No connection came of it, so the place is given back and one waiter, which can now use
        // it, is woken.
        lock.lock();
        --open_;
        returned_.notify_one();
        throw;
    }
}

void PostgresServicesStore::Return(std::unique_ptr<PostgresConnection> db) {
    std::lock_guard lock(mutex_);
    if (db->broken()) {
        // With 5 open, this one broken and 3 idle, open_ falls to 1: the one still borrowed
        // elsewhere.
        --open_;
        // The others idle beside it most likely lost the database too (it restarted): they
        // go as well, so no later request meets one.
        open_ -= static_cast<int>(idle_.size());
        idle_.clear();
    } else {
        idle_.push_back(std::move(db));
    }
    // Wakes all waiters, since a broken connection may have freed several places at once.
    returned_.notify_all();
}

// Runs `work` on a pooled connection, at most twice. The return type is deduced from the body, so
// this definition has to stand above its callers, and `work` must return a value because it is
// kept while the connection goes back.
template <class Work>
auto PostgresServicesStore::With(Retry retry, Work work) {
    for (int attempt = 0;; ++attempt) {
        std::unique_ptr<PostgresConnection> db;
        try {
            db = Borrow();
            if (!migrated_) Migrate(*db);
            auto result = work(*db);
            Return(std::move(db));
            return result;
        } catch (const PostgresError& e) {
            // Read before Return takes the connection away. When Borrow itself failed there is no
            // connection, so this is false and the failed connect isn't tried again here.
            const bool broken = db && db->broken();
            if (db) Return(std::move(db));
            if (e.sqlState() == kDiskFull) {
                full_ = true;
                throw StoreError(true, e.what());
            }
            // After a database restart the first pass meets a dead idle connection, Return empties
            // the idle list, and the second pass normally connects afresh. Work marked kNever
            // stops here, because its commit may have gone through with only the answer lost.
            if (broken && attempt == 0 && retry == Retry::kSafe) continue;
            throw StoreError(false, e.what());
        } catch (...) {
            // Errors that aren't the database's, such as stored JSON that doesn't parse, pass on
            // unchanged, but the connection still goes back.
            if (db) Return(std::move(db));
            throw;
        }
    }
}

PostgresServicesStore::PostgresServicesStore(std::string url, int maxConnections)
    : url_(std::move(url)), maxConnections_(maxConnections) {
    try {
        // Empty work is enough, because With migrates before running it. Only StoreError is caught
        // below, so a database with a newer layout still stops construction.
        With(Retry::kSafe, [](PostgresConnection&) { return 0; });
    } catch (const StoreError& e) {
        engine::Log::Warning("database: {}; requests get 503 until it answers", e.what());
    }
}

// Applies the whole list in one transaction, so readers see the old state or the new one.
// Environments and stores that the list doesn't name are left as they are.
void PostgresServicesStore::ApplyValues(const std::vector<EnvironmentValues>& environments) {
    With(Retry::kSafe, [&](PostgresConnection& db) {
        Transaction(db, [&] {
            // The delete must come first, since names are unique. If the table has id a named
            // "live" and the list gives "live" to id b, a goes, its values with it by cascade, and
            // then b can be inserted.
            for (const EnvironmentValues& env : environments) {
                // A renamed environment keeps its id; a name moved to another id follows the
                // file.
                db.Exec("DELETE FROM environments WHERE name = $1 AND id <> $2",
                        {env.name, env.id});
                db.Exec(
                    "INSERT INTO environments(id, name) VALUES($1, $2) "
                    "ON CONFLICT(id) DO UPDATE SET name = excluded.name",
                    {env.id, env.name});
                for (const auto& [store, values] : env.stores)
                    PutStoreValues(db, env.id, store, values);
            }
        });
        // Reached only after the commit, which shows the database takes writes again, so
        // StorageFull stops reporting a full disk.
        full_ = false;
        return 0;
    });
}

bool PostgresServicesStore::SetStoreValues(const std::string& environmentId,
                                           const std::string& store, const nlohmann::json& values) {
    return With(Retry::kSafe, [&](PostgresConnection& db) {
        bool known = false;
        Transaction(db, [&] {
            // FOR SHARE keeps the row from being deleted until the commit. Without it, ApplyValues
            // on another server could remove the environment between this check and the insert.
            known = db.Exec("SELECT 1 FROM environments WHERE id = $1 FOR SHARE", {environmentId})
                        .rows() > 0;
            if (known) PutStoreValues(db, environmentId, store, values);
        });
        full_ = false;
        return known;
    });
}

// Nothing means the environment is unknown; an empty object means it is known but has no values
// for this store. The store is matched in the join's ON clause, because in WHERE it would drop the
// row that tells these two apart.
std::optional<nlohmann::json> PostgresServicesStore::StoreValues(const std::string& environmentId,
                                                                 const std::string& store) {
    return With(Retry::kSafe, [&](PostgresConnection& db) -> std::optional<nlohmann::json> {
        // One statement, so the environment and its values are read from one snapshot.
        const PostgresResult r = db.Exec(
            "SELECT v.values_json FROM environments e LEFT JOIN store_values v "
            "ON v.environment_id = e.id AND v.store = $2 WHERE e.id = $1",
            {environmentId, store});
        if (r.rows() == 0) return std::nullopt;
        if (r.null(0, 0)) return nlohmann::json::object();
        return nlohmann::json::parse(r.text(0, 0));
    });
}

bool PostgresServicesStore::HasEnvironmentNamed(const std::string& name) {
    return With(Retry::kSafe, [&](PostgresConnection& db) {
        return db.Exec("SELECT 1 FROM environments WHERE name = $1", {name}).rows() > 0;
    });
}

ServicesStore::SignIn PostgresServicesStore::Register() {
    // Made outside the work, so a second attempt sends the same user and token. The table gets
    // only the token's hash; the token itself goes back to the caller.
    SignIn in{S::RandomHex(32), S::RandomHex(16)};
    // Sent twice, it makes no second user: the id is the same.
    With(Retry::kSafe, [&](PostgresConnection& db) {
        db.Exec(
            "INSERT INTO users(id, token_hash, created_at) VALUES($1, $2, $3) "
            "ON CONFLICT(id) DO NOTHING",
            {in.userId, S::TokenHash(in.token), std::to_string(S::Now())});
        full_ = false;
        return 0;
    });
    return in;
}

std::optional<std::string> PostgresServicesStore::UserOfToken(const std::string& token) {
    // Must be the same hash Register stores. The column is unique, so at most one row matches.
    const std::string hash = S::TokenHash(token);
    return With(Retry::kSafe, [&](PostgresConnection& db) -> std::optional<std::string> {
        const PostgresResult r = db.Exec("SELECT id FROM users WHERE token_hash = $1", {hash});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    });
}

int PostgresServicesStore::InsertEvents(const std::string& userId,
                                        const std::vector<AnalyticsEvent>& events) {
    // Without events the statement would have no rows after VALUES and would not parse.
    if (events.empty()) return 0;
    // The whole batch in one statement, one round trip and one commit; an id this player sent
    // before is skipped, so a batch sent again adds nothing.
    std::string sql = "INSERT INTO analytics_events VALUES";
    // $1 is the user and $2 the time of receipt, shared by all rows; each event adds four more.
    // The first row is ($3,$1,$4,$5,$6,$2), the second ($7,$1,$8,$9,$10,$2). That follows the
    // table's column order, as the INSERT names no columns.
    std::vector<std::optional<std::string>> params;
    params.reserve(events.size() * 5 + 2);
    params.push_back(userId);
    params.push_back(std::to_string(S::Now()));
    for (const AnalyticsEvent& e : events) {
        const std::size_t at = params.size();
        const auto param = [&](std::size_t n) {
            sql += '$';
            sql += std::to_string(n);
        };
        sql += at == 2 ? "(" : ",(";
        param(at + 1);
        sql += ",$1,";
        param(at + 2);
        sql += ',';
        param(at + 3);
        sql += ',';
        param(at + 4);
        sql += ",$2)";
        // These four must be pushed in the order they were numbered above.
        params.push_back(e.id);
        params.push_back(e.name);
        params.push_back(e.paramsJson);
        params.push_back(std::to_string(e.clientTime));
    }
    sql += " ON CONFLICT(user_id, event_id) DO NOTHING";
    return With(Retry::kSafe, [&](PostgresConnection& db) {
        const int added = db.Exec(sql, params).affected();
        full_ = false;
        return added;
    });
}

void PostgresServicesStore::InsertDocument(const std::string& account, const std::string& origin,
                                           const std::string& body) {
    // Not run again after a lost connection: the row's id comes from the database, so a second run
    // would store the document twice.
    With(Retry::kNever, [&](PostgresConnection& db) {
        db.Exec(
            "INSERT INTO collection_documents(account, origin, body, received_at) "
            "VALUES($1, $2, $3, $4)",
            {account, origin, body, std::to_string(S::Now())});
        full_ = false;
        return 0;
    });
}

void PostgresServicesStore::InsertReview(const Review& review) {
    // As with documents, nothing in the row marks a repeat, so it is sent once.
    With(Retry::kNever, [&](PostgresConnection& db) {
        db.Exec(
            "INSERT INTO reviews(app_bundle, stars, app_version, platform, feedback, "
            "received_at) VALUES($1, $2, $3, $4, $5, $6)",
            {review.appBundle, std::to_string(review.stars), review.appVersion, review.platform,
             review.feedback, std::to_string(S::Now())});
        full_ = false;
        return 0;
    });
}

// Going through With, this also migrates a database that was down at start. A pool that stays busy
// past the wait counts as unreachable too.
bool PostgresServicesStore::Reachable() {
    try {
        return With(Retry::kSafe,
                    [](PostgresConnection& db) { return db.Exec("SELECT 1").rows() == 1; });
    } catch (const StoreError&) {
        return false;
    }
}

// Leadership is a session lock, so it lasts as long as lead_ stays connected. It needs its own
// connection, since pooled ones pass between requests and are dropped together when one breaks.
bool PostgresServicesStore::LeadsValuesImport() {
    std::lock_guard lock(leadMutex_);
    try {
        if (lead_ && lead_->broken()) lead_.reset();
        // A leader must not ask for the lock again: the same session would be granted it once more
        // and the holds would add up.
        if (lead_ && leading_) {
            lead_->Exec("SELECT 1");  // still its session, so still its lock
            return true;
        }
        if (!lead_) lead_ = std::make_unique<PostgresConnection>(url_);
        // Doesn't wait: the answer is "t" or "f" at once. A server that gets "f" keeps the session
        // and asks again on the next call.
        leading_ =
            lead_->Exec("SELECT pg_try_advisory_lock($1)", {kValuesImportLock}).text(0, 0) == "t";
        return leading_;
    } catch (const PostgresError&) {
        // Without its session the server can't know that it still holds the lock, so it stops
        // leading; the next call connects again.
        lead_.reset();
        leading_ = false;
        return false;
    }
}

}  // namespace formrun_services
