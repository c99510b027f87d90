// The company database behind a narrow interface: statements with bound
// parameters, row results and transactions. The application server and the
// shell's services work only through TCompanyDb, so that another engine can
// take SQLite's place without touching them.
//
// Two engines: SQLite (SqliteCompanyDb.h), a file for one seat or a small
// office, and PostgreSQL (PgCompanyDb.h), one database server that several
// application servers share. SQL texts use "?" for parameters, in order, and
// the words both engines share; the PostgreSQL implementation rewrites what
// differs (PgSql.h). Texts are UTF-8.
//
// Where the database lives (CompanyDbPath): the path or PostgreSQL
// connection URI set with SetCompanyDbPath (kwappserver's --database), else
// the environment variable KWT_COMPANY_DB, else "<install
// folder>/Data/Company.db" where the install folder is KWT_HOME or, without
// it, the folder above the running program's folder. A location starting
// with "postgresql://" or "postgres://" names a PostgreSQL database; any
// other a SQLite file. A new database is filled from the SQL scripts
// resources/db/CompanyDb*.sql and an older one upgraded when it is opened
// (CompanySchema.h); the build embeds the scripts into this library as
// resources (platform/classes/Resources.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Exception.h"

namespace kw {

// The kinds of database failure a person can be told about in words; the
// message of an EDbError is for the server's log (it may name the statement
// and the file).
enum class TDbFailure { Other, CannotOpen, Busy, Full, ReadOnly, Damaged, Constraint, Interrupted, Disk, Unreachable };

class EDbError : public Exception {
public:
    explicit EDbError(const std::string& message, TDbFailure failure = TDbFailure::Other)
        : Exception(message), failure_(failure) {}
    TDbFailure Failure() const { return failure_; }

private:
    TDbFailure failure_;
};

// The failure in words for a person ("the database is locked by another
// user or process"), naming neither statement nor file.
std::string DbFailureText(TDbFailure failure);

struct DbBlob {
    std::string bytes;
};

// A parameter or column value: NULL, integer, real, text (UTF-8) or blob.
using DbValue = std::variant<std::nullptr_t, int64_t, double, std::string, DbBlob>;
using DbRow = std::vector<DbValue>;

struct DbRows {
    std::vector<std::string> columns;
    std::vector<DbRow> rows;
    bool empty() const { return rows.empty(); }
};

// Readers for a column value: text of any value ("" for NULL), integer of an
// integer, real or numeric text (fallback otherwise), the bytes of a blob or
// text.
std::string DbText(const DbValue& value);
int64_t DbInt(const DbValue& value, int64_t fallback = 0);
double DbReal(const DbValue& value, double fallback = 0);
std::string DbBytes(const DbValue& value);
bool DbIsNull(const DbValue& value);

// How a SELECT meets rows another transaction holds (RowLockClause).
enum class TRowLock { Wait, SkipLocked };

class TCompanyDb {
public:
    virtual ~TCompanyDb() = default;

    // Runs a statement that returns no rows; answers the number of rows it
    // changed. Raises EDbError.
    virtual int64_t Execute(const std::string& sql, const std::vector<DbValue>& params = {}) = 0;
    // Runs a query and answers all its rows. Raises EDbError.
    virtual DbRows Query(const std::string& sql, const std::vector<DbValue>& params = {}) = 0;

    // A transaction that will write: its statements see one another's
    // changes, and all of them are kept or none. What other connections may
    // do meanwhile depends on the engine:
    //   - SQLite: no other connection can write until it ends, so whatever it
    //     read stays as read;
    //   - PostgreSQL: other connections may write, except to the rows this
    //     transaction has changed or locked, which wait for its end; each
    //     statement sees what others committed before it started.
    // So a write that depends on what the transaction read must hold on its
    // own: a single statement that reads and writes (an upsert, a counter
    // moved by an UPDATE), an UPDATE whose WHERE states what was read (it is
    // checked again on the row's newest version), or a SELECT that locks
    // what it reads (RowLockClause).
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;

    // Each statement from now on is stopped when it runs longer than limit,
    // with an EDbError of kind Interrupted; zero (the default) sets no limit.
    virtual void SetTimeLimit(std::chrono::milliseconds limit) = 0;

    // The clause that ends a SELECT inside a write transaction so that the
    // rows it reads from tables (names or aliases, separated by commas) stay
    // this transaction's until it ends: other transactions wait for them (Wait), or pass over
    // them as if they were not there (SkipLocked). Empty for SQLite, whose
    // write transaction already keeps every row.
    virtual std::string RowLockClause(const std::string& tables, TRowLock lock) const = 0;

    // The engine's name: "SQLite" or "PostgreSQL".
    virtual std::string Dialect() const = 0;
    // Names the database: connections to the same database answer the same
    // text (empty when unknown), so that work on it can be shared.
    virtual std::string Location() const { return ""; }
};

// Rolls back on destruction unless committed.
class TDbTransaction {
public:
    explicit TDbTransaction(TCompanyDb& db) : db_(db) { db_.BeginWrite(); }
    ~TDbTransaction();
    TDbTransaction(const TDbTransaction&) = delete;
    TDbTransaction& operator=(const TDbTransaction&) = delete;
    void Commit();

private:
    TCompanyDb& db_;
    bool done_ = false;
};

// Opens (creating and seeding when new, upgrading when older) the database
// at location, a SQLite file's path or a PostgreSQL connection URI. Raises
// EDbError with the reason when it cannot be opened.
std::unique_ptr<TCompanyDb> OpenCompanyDb(const std::string& location);
// Opens the database at CompanyDbPath().
std::unique_ptr<TCompanyDb> OpenCompanyDb();

// The embedded scripts that create and fill a new database, in order.
struct TDbScript {
    std::string name;
    std::string sql;
};
std::vector<TDbScript> CompanyDbScripts();

std::string CompanyDbPath();
void SetCompanyDbPath(const std::string& path);

// Whether a location names a PostgreSQL database.
bool IsPgLocation(const std::string& location);
// A location as logs may show it: a connection URI without its password.
std::string LoggedDbLocation(const std::string& location);

// How long a connection opened from now on waits for a lock that another
// connection or process holds before its statement fails with an EDbError
// of kind Busy (15 s unless set; kwappserver's --lock-wait).
std::chrono::milliseconds CompanyDbLockWait();
void SetCompanyDbLockWait(std::chrono::milliseconds wait);

}  // namespace kw
