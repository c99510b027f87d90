// The SQLite company database: one file, write-ahead log, foreign keys on,
// created and seeded from the embedded scripts on first use (CompanySchema.h).
// One object is one connection; use it from one thread at a time and open
// one per thread or client session.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "appserver/CompanySchema.h"
#include "appserver/StatementCache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kw {

class TSqliteCompanyDb : public TCompanyDbEngine {
public:
    explicit TSqliteCompanyDb(const std::string& path);
    ~TSqliteCompanyDb() override;

    int64_t Execute(const std::string& sql, const std::vector<DbValue>& params = {}) override;
    DbRows Query(const std::string& sql, const std::vector<DbValue>& params = {}) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    void SetTimeLimit(std::chrono::milliseconds limit) override;
    std::string RowLockClause(const std::string& tables, TRowLock lock) const override { return ""; }
    std::string Dialect() const override { return "SQLite"; }
    // The file's canonical path.
    std::string Location() const override { return location_; }
    size_t CachedStatements() const override { return statements_.Size(); }

protected:
    int StoredSchemaVersion() override;
    void RunScript(const TDbScript& script) override;
    void MarkFilled() override;

private:
    void Configure();
    sqlite3_stmt* Prepare(const std::string& sql, const std::vector<DbValue>& params);
    sqlite3_stmt* Cached(const std::string& sql);
    // Starts the time limit's clock for the next statement.
    void StartClock();
    static int PastDeadline(void* self);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string path_;
    std::string location_;
    sqlite3* db_ = nullptr;
    TStatementCache<sqlite3_stmt*> statements_;
    std::chrono::milliseconds timeLimit_{0};
    std::chrono::steady_clock::time_point deadline_{};
    // Writers of this process take turns here before asking SQLite, whose
    // busy handler would otherwise let them sleep and retry.
    std::shared_ptr<std::timed_mutex> writeTurn_;
    std::unique_lock<std::timed_mutex> writing_;
    std::chrono::milliseconds lockWait_;
};

}  // namespace kw
