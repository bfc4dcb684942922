/*
 * Keeps the server's data in SQLite. Writes are jobs handed to one DatabaseWriter through Write(),
 * and reads borrow a connection from readers_ through ReadWith(); both turn SQLite's exceptions
 * into StoreError, so callers need not know the library. The constructor brings the tables up to
 * date before any other method can run. Jobs capture locals by reference, which works because
 * Write() returns only when the job is done.
 */
#include "sqlite_services_store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <SQLiteCpp/Exception.h>
#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace formrun_services {

namespace {

// Run at each opening, hence IF NOT EXISTS throughout. Rows of store_values are inserted without
// column names, so a new or moved column means changing those statements too. The unique
// token_hash also serves as the index for UserOfToken(). SQLite acts on ON DELETE CASCADE only on
// connections where foreign keys are switched on.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS environments(
  id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS store_values(
  environment_id TEXT NOT NULL REFERENCES environments(id) ON DELETE CASCADE,
  store TEXT NOT NULL, values_json TEXT NOT NULL, updated_at INTEGER NOT NULL,
  PRIMARY KEY(environment_id, store));
CREATE TABLE IF NOT EXISTS users(
  id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS collection_documents(
  id INTEGER PRIMARY KEY, account TEXT NOT NULL, origin TEXT NOT NULL, body TEXT NOT NULL,
  received_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reviews(
  id INTEGER PRIMARY KEY, app_bundle TEXT NOT NULL, stars INTEGER NOT NULL,
  app_version TEXT NOT NULL, platform TEXT NOT NULL, feedback TEXT NOT NULL,
  received_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS room_probe(id INTEGER PRIMARY KEY, pad BLOB);
)sql";

// An event id is the player's own: two players' ids never meet.
constexpr const char* kEventsTable = R"sql(
CREATE TABLE analytics_events(
  event_id TEXT NOT NULL, user_id TEXT NOT NULL, name TEXT NOT NULL,
  params_json TEXT NOT NULL, client_time INTEGER NOT NULL, received_at INTEGER NOT NULL,
  PRIMARY KEY(user_id, event_id)) WITHOUT ROWID;
)sql";

// Files of the first layout keyed events by their id alone; their rows move to the new table.
constexpr const char* kEventsFromFirstLayout = R"sql(
ALTER TABLE analytics_events RENAME TO analytics_events_by_id;
)sql";
// Run once the new table exists. The old rows had unique ids, so they cannot clash under the wider
// key of player and id. Columns are named on the reading side, so their order in the old table
// does not matter.
constexpr const char* kEventsCopy = R"sql(
INSERT INTO analytics_events SELECT event_id, user_id, name, params_json, client_time, received_at
  FROM analytics_events_by_id;
DROP TABLE analytics_events_by_id;
)sql";

// Whole seconds since the epoch, for created_at, updated_at and received_at. An event's
// client_time is in milliseconds, so the two cannot be compared directly.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Two characters per byte, high half first: the byte 175 gives 10 and 15, written "af".
std::string Hex(const unsigned char* data, std::size_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += kHex[data[i] >> 4];
        out += kHex[data[i] & 15];
    }
    return out;
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // Any result but 1 means the buffer may not be random. Throwing keeps a guessable token from
    // being handed out.
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    return Hex(buffer.data(), bytes);
}

// Tokens are kept only as their SHA-256, so the database alone signs nobody in.
std::string TokenHash(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The buffer fits any digest OpenSSL offers; `length` tells how much was filled, 32 bytes for
    // SHA-256, so the result has 64 characters.
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot hash");
    return Hex(digest, length);
}

std::string Dump(const nlohmann::json& value) {
    // Writes one line without indentation. Invalid UTF-8 is replaced, where the default handler
    // would throw in the middle of a write job.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A version of 0 is found both in a brand-new file and in one of the first layout, so the presence
// of the events table tells them apart. The old table has to be renamed before the new one can
// take its name, and copied after that.
void BringUpToDate(SQLite::Database& db) {
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    // Tested before anything is changed, so a file with a layout unknown here is left as it was.
    if (version > SqliteServicesStore::kSchemaVersion)
        throw std::runtime_error("the database was written by a newer formrun-services");
    db.exec(kTables);
    if (version < 1) {
        const bool old = db.tableExists("analytics_events");
        if (old) db.exec(kEventsFromFirstLayout);
        db.exec(kEventsTable);
        if (old) db.exec(kEventsCopy);
    }
    db.exec("PRAGMA user_version=" + std::to_string(SqliteServicesStore::kSchemaVersion));
}

}  // namespace

SqliteServicesStore::SqliteServicesStore(const std::filesystem::path& dataDir,
                                         const WriterOptions& options)
    : file_(dataDir / kDatabaseFile), writer_(file_, options), readers_(file_) {
    // Goes to the writer directly and not through Write(), so a failure here leaves the
    // constructor as SQLite's own exception.
    writer_.Run([](PreparedDatabase& db) { BringUpToDate(db.db()); });
}

void SqliteServicesStore::Write(const DatabaseWriter::Job& job) {
    try {
        writer_.Run(job);
    } catch (const SQLite::Exception& e) {
        // Whether the store is full is decided from the exception being handled, so this must stay
        // inside the catch block. The flag makes the server answer 507 instead of 503.
        throw StoreError(DatabaseWriter::IsStorageFull(std::current_exception()), e.what());
    }
}

// The result is built while the connection is still borrowed, so `read` must return a value of its
// own and nothing that points into a statement. Errors other than SQLite's, such as a JSON parse
// error, pass through unchanged.
template <class Read>
auto SqliteServicesStore::ReadWith(Read read) {
    try {
        auto db = readers_.Borrow();
        return read(*db);
    } catch (const SQLite::Exception& e) {
        throw StoreError(false, e.what());
    }
}

// The whole list is one job with one timestamp. Environments that the list does not mention stay,
// unless one holds a name that the list gives to another id.
void SqliteServicesStore::ApplyValues(const std::vector<EnvironmentValues>& environments) {
    Write([&](PreparedDatabase& db) {
        const int64_t now = Now();
        // Names are unique, so the old holder must go before the upsert. If the table has id "a"
        // named "live" and the file gives "live" to id "b", row "a" is deleted first; otherwise
        // the insert of "b" would fail.
        for (const EnvironmentValues& env : environments) {
            // A renamed environment keeps its id; a name moved to another id follows the file.
            SQLite::Statement& drop =
                db.Statement("DELETE FROM environments WHERE name = ? AND id <> ?");
            drop.bind(1, env.name);
            drop.bind(2, env.id);
            drop.exec();
            // An upsert and not INSERT OR REPLACE: replacing would delete the environment's row
            // first, and its store values could go with it.
            SQLite::Statement& upsert = db.Statement(
                "INSERT INTO environments(id, name) VALUES(?, ?) "
                "ON CONFLICT(id) DO UPDATE SET name = excluded.name");
            upsert.bind(1, env.id);
            upsert.bind(2, env.name);
            upsert.exec();
            for (const auto& [store, values] : env.stores) {
                SQLite::Statement& put =
                    db.Statement("INSERT OR REPLACE INTO store_values VALUES(?, ?, ?, ?)");
                put.bind(1, env.id);
                put.bind(2, store);
                put.bind(3, Dump(values));
                put.bind(4, now);
                put.exec();
            }
        }
    });
}

bool SqliteServicesStore::SetStoreValues(const std::string& environmentId, const std::string& store,
                                         const nlohmann::json& values) {
    bool known = false;
    // Lookup and write share one job, so no other job can remove the environment between them. For
    // an unknown id nothing is written and the caller gets false.
    Write([&](PreparedDatabase& db) {
        SQLite::Statement& find = db.Statement("SELECT 1 FROM environments WHERE id = ?");
        find.bind(1, environmentId);
        known = find.executeStep();
        if (!known) return;
        SQLite::Statement& put =
            db.Statement("INSERT OR REPLACE INTO store_values VALUES(?, ?, ?, ?)");
        put.bind(1, environmentId);
        put.bind(2, store);
        put.bind(3, Dump(values));
        put.bind(4, Now());
        put.exec();
    });
    return known;
}

std::optional<nlohmann::json> SqliteServicesStore::StoreValues(const std::string& environmentId,
                                                               const std::string& store) {
    return ReadWith([&](PreparedDatabase& db) -> std::optional<nlohmann::json> {
        SQLite::Statement& find = db.Statement("SELECT 1 FROM environments WHERE id = ?");
        find.bind(1, environmentId);
        // Two queries tell apart what one could not: an unknown environment gives nothing, a known
        // one without values for this flavour an empty object.
        if (!find.executeStep()) return std::nullopt;
        SQLite::Statement& get = db.Statement(
            "SELECT values_json FROM store_values WHERE environment_id = ? AND store = ?");
        get.bind(1, environmentId);
        get.bind(2, store);
        if (!get.executeStep()) return nlohmann::json::object();
        return nlohmann::json::parse(get.getColumn(0).getString());
    });
}

bool SqliteServicesStore::HasEnvironmentNamed(const std::string& name) {
    return ReadWith([&](PreparedDatabase& db) {
        SQLite::Statement& find = db.Statement("SELECT 1 FROM environments WHERE name = ?");
        find.bind(1, name);
        return find.executeStep();
    });
}

ServicesStore::SignIn SqliteServicesStore::Register() {
    // The token has 32 random bytes, or 64 characters, and the user id 16 bytes, or 32 characters.
    // This is the only moment the token exists in the clear, and it is returned only after the
    // write succeeded.
    SignIn in{RandomHex(32), RandomHex(16)};
    Write([&](PreparedDatabase& db) {
        SQLite::Statement& add =
            db.Statement("INSERT INTO users(id, token_hash, created_at) VALUES(?, ?, ?)");
        add.bind(1, in.userId);
        add.bind(2, TokenHash(in.token));
        add.bind(3, Now());
        add.exec();
    });
    return in;
}

std::optional<std::string> SqliteServicesStore::UserOfToken(const std::string& token) {
    // Hashed before a connection is borrowed, so the connection is held for the query alone.
    const std::string hash = TokenHash(token);
    return ReadWith([&](PreparedDatabase& db) -> std::optional<std::string> {
        SQLite::Statement& find = db.Statement("SELECT id FROM users WHERE token_hash = ?");
        find.bind(1, hash);
        if (!find.executeStep()) return std::nullopt;
        return find.getColumn(0).getString();
    });
}

int SqliteServicesStore::InsertEvents(const std::string& userId,
                                      const std::vector<AnalyticsEvent>& events) {
    int added = 0;
    Write([&](PreparedDatabase& db) {
        // Counting starts afresh inside the job, so the result stays right should the job be run
        // more than once.
        added = 0;
        SQLite::Statement& add =
            db.Statement("INSERT OR IGNORE INTO analytics_events VALUES(?, ?, ?, ?, ?, ?)");
        const int64_t now = Now();
        for (const AnalyticsEvent& e : events) {
            // One statement serves the whole batch, and SQLite needs it reset before it can take
            // new values after a run.
            add.reset();
            add.bind(1, e.id);
            add.bind(2, userId);
            add.bind(3, e.name);
            add.bind(4, e.paramsJson);
            add.bind(5, static_cast<int64_t>(e.clientTime));
            add.bind(6, now);
            // exec() gives the number of rows changed: 1 for a new event, 0 for one that was
            // ignored. An id repeated within the same batch is thus counted once.
            added += add.exec();
        }
    });
    return added;
}

void SqliteServicesStore::InsertDocument(const std::string& account, const std::string& origin,
                                         const std::string& body) {
    // Nothing in the table marks a repeat, so a document sent twice is stored as two rows.
    Write([&](PreparedDatabase& db) {
        SQLite::Statement& add = db.Statement(
            "INSERT INTO collection_documents(account, origin, body, received_at) "
            "VALUES(?, ?, ?, ?)");
        add.bind(1, account);
        add.bind(2, origin);
        add.bind(3, body);
        add.bind(4, Now());
        add.exec();
    });
}

void SqliteServicesStore::InsertReview(const Review& review) {
    // Reviews are not tied to a user and have no key from the client, so a repeated one is stored
    // again.
    Write([&](PreparedDatabase& db) {
        SQLite::Statement& add = db.Statement(
            "INSERT INTO reviews(app_bundle, stars, app_version, platform, feedback, "
            "received_at) VALUES(?, ?, ?, ?, ?, ?)");
        add.bind(1, review.appBundle);
        add.bind(2, review.stars);
        add.bind(3, review.appVersion);
        add.bind(4, review.platform);
        add.bind(5, review.feedback);
        add.bind(6, Now());
        add.exec();
    });
}

bool SqliteServicesStore::StorageFull() {
    // While the store is not marked full this costs no write, so health checks can ask often.
    if (!writer_.storageFull()) return false;
    // Room for a few batches written and taken back in one commit: it goes through only when
    // ordinary writes would again.
    try {
        Write([](PreparedDatabase& db) {
            // The blob is 64 KiB of zeros. The delete clears the whole table, so no probe rows
            // pile up.
            db.Statement("INSERT INTO room_probe(pad) VALUES(zeroblob(65536))").exec();
            db.Statement("DELETE FROM room_probe").exec();
        });
    } catch (const StoreError&) {
    }
    // The writer's flag is asked again because it, and not the probe's own outcome, is the answer.
    // A probe that fails is no error for the caller, hence the empty catch above.
    return writer_.storageFull();
}

}  // namespace formrun_services
