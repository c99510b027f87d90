/*
 * Implements TCompanyDbEngine on one SQLite connection. The constructor creates the folder, opens
 * the file, switches it to write-ahead logging and prepares the schema. Statements are prepared
 * once and cached by their SQL text. Prepare binds parameters, and Execute and Query step the
 * statement and reset it afterwards. A write first takes a process-wide timed mutex for the file's
 * canonical path, then BEGIN IMMEDIATE; Commit or Rollback releases the mutex. An optional time
 * limit interrupts any statement that runs past the deadline set by StartClock.
 */
#include "platform/core/ScopeGuard.h"
#include "appserver/SqliteCompanyDb.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

namespace kw {

namespace {

TDbFailure FailureOf(int code) {
    // Extended result codes are on (Configure), so the mask reduces them to the primary code.
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return TDbFailure::Busy;
        case SQLITE_FULL: return TDbFailure::Full;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return TDbFailure::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return TDbFailure::Damaged;
        case SQLITE_CONSTRAINT: return TDbFailure::Constraint;
        case SQLITE_INTERRUPT: return TDbFailure::Interrupted;
        case SQLITE_IOERR: return TDbFailure::Disk;
        case SQLITE_CANTOPEN: return TDbFailure::CannotOpen;
        default: return TDbFailure::Other;
    }
}

std::string CanonicalPath(const std::string& path) {
    std::error_code error;
    std::string canonical = std::filesystem::weakly_canonical(path, error).string();
    // Falls back to the path as given when it cannot be resolved.
    return error ? path : canonical;
}

// One turn per database file (by its canonical path) for the whole process.
std::shared_ptr<std::timed_mutex> WriteTurnOf(const std::string& key) {
    static std::mutex guard;
    // Weak pointers keep a mutex alive only while a connection to that file holds it; an expired
    // entry gets a new mutex.
    static std::map<std::string, std::weak_ptr<std::timed_mutex>> turns;
    std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<std::timed_mutex> turn = turns[key].lock();
    if (!turn) {
        turn = std::make_shared<std::timed_mutex>();
        turns[key] = turn;
    }
    return turn;
}

}  // namespace

TSqliteCompanyDb::TSqliteCompanyDb(const std::string& path)
    : path_(path), statements_([](sqlite3_stmt*& statement) { sqlite3_finalize(statement); }) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A folder that cannot be made shows up as a failure of the open below.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    location_ = CanonicalPath(path);
    writeTurn_ = WriteTurnOf(location_);
    // Bound to the turn but not holding it; BeginWrite takes it.
    writing_ = std::unique_lock<std::timed_mutex>(*writeTurn_, std::defer_lock);
    // The same wait bounds SQLite's busy timeout, the WAL switch retries and the write turn.
    lockWait_ = CompanyDbLockWait();
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still give a handle that carries the message, and it must be closed.
        std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDbError("cannot open the company database " + path + ": " + reason, TDbFailure::CannotOpen);
    }
    // Finalizes cached statements before closing, since SQLite will not close a connection that
    // still has statements.
    ScopeFailure closeOnFailure([this] {
        statements_.Clear();
        sqlite3_close(db_);
        db_ = nullptr;
    });
    try {
        Configure();
        PrepareSchema();
    } catch (const EDbError& e) {
        // Keeps a specific failure kind and reports any other failure as CannotOpen.
        throw EDbError(std::string("cannot open the company database: ") + e.what(),
                       e.Failure() == TDbFailure::Other ? TDbFailure::CannotOpen : e.Failure());
    }
}

TSqliteCompanyDb::~TSqliteCompanyDb() {
    statements_.Clear();
    // Rolls back an open transaction before closing.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    if (writing_.owns_lock()) writing_.unlock();
}

void TSqliteCompanyDb::Fail(const std::string& what) const {
    // The message is the connection's last error, and the failure kind comes from its extended
    // code.
    throw EDbError(what + ": " + sqlite3_errmsg(db_) + " (" + path_ + ")", FailureOf(sqlite3_extended_errcode(db_)));
}

void TSqliteCompanyDb::Configure() {
    // Waits up to lockWait_ milliseconds on a locked file before answering busy.
    sqlite3_busy_timeout(db_, static_cast<int>(lockWait_.count()));
    sqlite3_extended_result_codes(db_, 1);
    // A new file's switch to write-ahead logging needs it alone: another
    // connection opening it at the same moment answers busy at once (the
    // busy wait would deadlock), so the switch is tried again within the
    // lock wait.
    DbRows mode;
    // Retries every 5 ms until lockWait_ has passed; any failure other than busy is rethrown at
    // once.
    for (const auto end = std::chrono::steady_clock::now() + lockWait_;;) {
        try {
            mode = Query("PRAGMA journal_mode=WAL");
            break;
        } catch (const EDbError& e) {
            if (e.Failure() != TDbFailure::Busy || std::chrono::steady_clock::now() >= end) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (mode.empty() || DbText(mode.rows[0][0]) != "wal")
        throw EDbError("cannot switch the company database to write-ahead logging (" + path_ + ")");
    Execute("PRAGMA foreign_keys=ON");
    // Every commit reaches the disk before the caller is answered.
    Execute("PRAGMA synchronous=FULL");
}

// The mark SQLite has always kept of a filled file: PRAGMA user_version.
int TSqliteCompanyDb::StoredSchemaVersion() {
    // Version 0 with no tables is a new file (0); with tables it is another file. Version 1 or
    // more without SCHEMAVERSION gives 1, otherwise the highest recorded version.
    if (DbInt(Query("PRAGMA user_version").rows.at(0).at(0)) < 1) {
        if (DbInt(Query("SELECT count(*) FROM sqlite_master").rows.at(0).at(0)) != 0)
            throw EDbError("the file holds tables but is not a company database: " + path_);
        return 0;
    }
    if (Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'SCHEMAVERSION'").empty()) return 1;
    return static_cast<int>(DbInt(Query("SELECT MAX(VERSION) FROM SCHEMAVERSION").rows.at(0).at(0)));
}

void TSqliteCompanyDb::MarkFilled() { Execute("PRAGMA user_version=1"); }

void TSqliteCompanyDb::RunScript(const TDbScript& script) {
    char* message = nullptr;
    // sqlite3_exec runs every statement of the script in turn, and its message must be freed with
    // sqlite3_free.
    if (sqlite3_exec(db_, script.sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : "unknown error";
        sqlite3_free(message);
        throw EDbError("database script " + script.name + " failed: " + reason + " (" + path_ + ")");
    }
}

sqlite3_stmt* TSqliteCompanyDb::Cached(const std::string& sql) {
    // Keyed by the exact SQL text, so the same statement written differently is prepared again.
    if (sqlite3_stmt** known = statements_.Find(sql)) return *known;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        Fail("cannot prepare \"" + sql + "\"");
    // Text without a statement, such as only a comment, prepares without error to a null
    // statement.
    if (!statement) throw EDbError("empty statement");
    return statements_.Add(sql, statement);
}

sqlite3_stmt* TSqliteCompanyDb::Prepare(const std::string& sql, const std::vector<DbValue>& params) {
    sqlite3_stmt* statement = Cached(sql);
    // A count mismatch is refused rather than leaving parameters NULL.
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size()))
        throw EDbError("\"" + sql + "\" takes " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                       " parameters, " + std::to_string(params.size()) + " given");
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1.
        const int index = static_cast<int>(i + 1);
        const DbValue& value = params[i];
        int rc;
        // SQLITE_TRANSIENT makes SQLite copy text and blobs before this returns; any other value
        // binds NULL.
        if (auto integer = std::get_if<int64_t>(&value))
            rc = sqlite3_bind_int64(statement, index, *integer);
        else if (auto real = std::get_if<double>(&value))
            rc = sqlite3_bind_double(statement, index, *real);
        else if (auto text = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else if (auto blob = std::get_if<DbBlob>(&value))
            rc = sqlite3_bind_blob(statement, index, blob->bytes.data(), static_cast<int>(blob->bytes.size()),
                                   SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(statement, index);
        if (rc != SQLITE_OK) Fail("cannot bind parameter " + std::to_string(index));
    }
    return statement;
}

namespace {

// Resets a cached statement however the step loop ends.
struct StatementReset {
    sqlite3_stmt* statement;
    // Resetting lets the cached statement run again, and clearing the bindings makes its next use
    // start with NULL parameters.
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

DbValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The length comes from column_bytes, so embedded zero bytes are kept.
            return std::string(text, sqlite3_column_bytes(statement, column));
        }
        case SQLITE_BLOB: {
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            // An empty blob may come back as a null pointer, which becomes an empty string.
            return DbBlob{std::string(bytes ? bytes : "", sqlite3_column_bytes(statement, column))};
        }
        default: return nullptr;
    }
}

}  // namespace

void TSqliteCompanyDb::SetTimeLimit(std::chrono::milliseconds limit) {
    timeLimit_ = limit;
    // The handler is checked about every 1000 virtual machine steps. A nonzero answer interrupts
    // the statement, which then fails as Interrupted.
    if (limit.count() > 0)
        sqlite3_progress_handler(db_, 1000, &TSqliteCompanyDb::PastDeadline, this);
    else
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

void TSqliteCompanyDb::StartClock() {
    // Without a limit the deadline is left alone, since the handler is removed.
    if (timeLimit_.count() > 0) deadline_ = std::chrono::steady_clock::now() + timeLimit_;
}

int TSqliteCompanyDb::PastDeadline(void* self) {
    // A deadline earlier than now interrupts the running statement.
    return std::chrono::steady_clock::now() > static_cast<TSqliteCompanyDb*>(self)->deadline_ ? 1 : 0;
}

int64_t TSqliteCompanyDb::Execute(const std::string& sql, const std::vector<DbValue>& params) {
    sqlite3_stmt* statement = Prepare(sql, params);
    StartClock();
    // Its destructor resets the statement even when Fail throws below.
    StatementReset reset{statement};
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail("\"" + sql + "\" failed");
    // The rows changed by the latest INSERT, UPDATE or DELETE on this connection.
    return sqlite3_changes64(db_);
}

DbRows TSqliteCompanyDb::Query(const std::string& sql, const std::vector<DbValue>& params) {
    sqlite3_stmt* statement = Prepare(sql, params);
    StartClock();
    StatementReset reset{statement};
    DbRows result;
    const int columns = sqlite3_column_count(statement);
    // Column names are read before stepping, so a result with no rows still has its columns.
    for (int c = 0; c < columns; ++c) result.columns.emplace_back(sqlite3_column_name(statement, c));
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        DbRow row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row.push_back(ColumnValue(statement, c));
        result.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail("\"" + sql + "\" failed");
    return result;
}

void TSqliteCompanyDb::BeginWrite() {
    // The turn is waited for no longer than a lock of SQLite's would be.
    if (!writing_.try_lock_for(lockWait_))
        throw EDbError("waited " + std::to_string(lockWait_.count()) + " ms for another writer of " + location_,
                       TDbFailure::Busy);
    // Gives the turn back if BEGIN IMMEDIATE throws.
    ScopeFailure release([this] { writing_.unlock(); });
    // IMMEDIATE takes SQLite's write lock now rather than at the first write.
    Execute("BEGIN IMMEDIATE");
}

void TSqliteCompanyDb::Commit() {
    Execute("COMMIT");
    // The turn is released only after COMMIT succeeds; a failed COMMIT keeps it until Rollback or
    // destruction.
    if (writing_.owns_lock()) writing_.unlock();
}

void TSqliteCompanyDb::Rollback() {
    // ROLLBACK runs only inside a transaction, since Execute would fail on it otherwise.
    if (InTransaction()) Execute("ROLLBACK");
    if (writing_.owns_lock()) writing_.unlock();
}

// Autocommit is off exactly while a transaction is open.
bool TSqliteCompanyDb::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

}  // namespace kw
