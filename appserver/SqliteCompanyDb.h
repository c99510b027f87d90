// The SQLite company database: one file, write-ahead log, foreign keys on,
// created and seeded from the embedded scripts on first use. One object is
// one connection; use it from one thread at a time and open one per thread
// or client session.
#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "appserver/CompanyDb.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kw {

inline constexpr size_t MaxCachedStatements = 64;

class TSqliteCompanyDb : public TCompanyDb {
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
    std::string Dialect() const override { return "SQLite"; }
    // The file's canonical path.
    std::string Location() const override { return location_; }
    // Prepared statements kept for reuse (at most MaxCachedStatements).
    size_t CachedStatements() const { return statements_.size(); }

private:
    void Configure();
    void SeedWhenNew();
    void AddLaterSchema();
    void RunScript(const std::string& name, const char* sql);
    sqlite3_stmt* Prepare(const std::string& sql, const std::vector<DbValue>& params);
    sqlite3_stmt* Cached(const std::string& sql);
    // Starts the time limit's clock for the next statement.
    void StartClock();
    static int PastDeadline(void* self);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string path_;
    std::string location_;
    sqlite3* db_ = nullptr;
    // Prepared statements by their text, the most recently used first; the
    // least recently used is finalized when the cache is full.
    std::list<std::pair<std::string, sqlite3_stmt*>> statements_;
    std::unordered_map<std::string, std::list<std::pair<std::string, sqlite3_stmt*>>::iterator> statementIndex_;
    std::chrono::milliseconds timeLimit_{0};
    std::chrono::steady_clock::time_point deadline_{};
    // Writers of this process take turns here before asking SQLite, whose
    // busy handler would otherwise let them sleep and retry.
    std::shared_ptr<std::timed_mutex> writeTurn_;
    std::unique_lock<std::timed_mutex> writing_;
    std::chrono::milliseconds lockWait_;
};

}  // namespace kw
