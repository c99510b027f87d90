// The PostgreSQL company database: a connection (libpq) to the database a
// connection URI names, "postgresql://user:secret@host:port/name", which
// several application servers may share. A database without tables is filled
// by the same scripts as a SQLite file and an older one upgraded
// (CompanySchema.h); the database must use the UTF8 encoding. Texts go both
// ways in UTF-8.
//
// Each statement is prepared once per connection (at most
// MaxCachedStatements are kept) after PgSql.h has made it PostgreSQL's. A
// lock held elsewhere is waited for at most CompanyDbLockWait(), and a
// deadlock or a serialization failure is answered as Busy. A connection lost
// between transactions is made again at the next statement. One object is
// one connection; use it from one thread at a time.
#pragma once

#include <chrono>
#include <string>

#include "appserver/CompanySchema.h"
#include "appserver/StatementCache.h"

struct pg_conn;
struct pg_result;

namespace kw {

class TPgCompanyDb : public TCompanyDbEngine {
public:
    explicit TPgCompanyDb(const std::string& uri);
    ~TPgCompanyDb() override;

    int64_t Execute(const std::string& sql, const std::vector<DbValue>& params = {}) override;
    DbRows Query(const std::string& sql, const std::vector<DbValue>& params = {}) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    void SetTimeLimit(std::chrono::milliseconds limit) override;
    std::string RowLockClause(const std::string& tables, TRowLock lock) const override;
    std::string Dialect() const override { return "PostgreSQL"; }
    // "postgresql://host:port/name", without user or password.
    std::string Location() const override { return location_; }
    size_t CachedStatements() const override { return statements_.Size(); }

protected:
    int StoredSchemaVersion() override;
    void LockSchema() override;
    void RunScript(const TDbScript& script) override;

private:
    struct TPrepared {
        std::string Name;
        int Params = 0;
    };
    void Connect();
    void Configure();
    // Makes the connection again when it was lost outside a transaction.
    void Reconnect();
    const TPrepared& Prepared(const std::string& sql);
    // Runs a prepared statement; the result belongs to the caller.
    pg_result* Run(const std::string& sql, const std::vector<DbValue>& params);
    // Runs statements without parameters as they are (no preparing); what
    // names the failure ("\"<sql>\" failed" when empty).
    void Command(const std::string& sql, const std::string& what = "");
    [[noreturn]] void Fail(const std::string& what, const pg_result* result) const;

    std::string uri_;
    std::string location_;
    pg_conn* conn_ = nullptr;
    TStatementCache<TPrepared> statements_;
    int64_t preparedCount_ = 0;
    std::chrono::milliseconds timeLimit_{0};
    // Between BeginWrite and its end: a lost connection is not made again,
    // since the transaction went with it.
    bool writing_ = false;
};

}  // namespace kw
