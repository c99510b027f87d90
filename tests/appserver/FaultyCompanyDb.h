// A company database that fails on purpose: the Nth call of Execute, Query,
// BeginWrite or Commit (counted from 1 over the object's life) raises an
// EDbError whose message names the statement and the file, as a real
// failure's would. Rollback never fails (it is the clean-up). For testing
// that every server method leaves the database as it was and answers words.
#pragma once

#include <memory>
#include <string>

#include "appserver/CompanyDb.h"

namespace kw::testing {

class TFaultyCompanyDb : public TCompanyDb {
public:
    TFaultyCompanyDb(std::unique_ptr<TCompanyDb> inner, int failAt) : inner_(std::move(inner)), failAt_(failAt) {}

    // Whether the planned failure has been raised.
    bool Failed() const { return calls_ >= failAt_; }

    int64_t Execute(const std::string& sql, const std::vector<DbValue>& params = {}) override {
        Count(sql);
        return inner_->Execute(sql, params);
    }
    DbRows Query(const std::string& sql, const std::vector<DbValue>& params = {}) override {
        Count(sql);
        return inner_->Query(sql, params);
    }
    void BeginWrite() override {
        Count("BEGIN IMMEDIATE");
        inner_->BeginWrite();
    }
    void Commit() override {
        Count("COMMIT");
        inner_->Commit();
    }
    void Rollback() override { inner_->Rollback(); }
    bool InTransaction() const override { return inner_->InTransaction(); }
    void SetTimeLimit(std::chrono::milliseconds limit) override { inner_->SetTimeLimit(limit); }
    std::string RowLockClause(const std::string& tables, TRowLock lock) const override {
        return inner_->RowLockClause(tables, lock);
    }
    std::string Dialect() const override { return inner_->Dialect(); }
    std::string Location() const override { return inner_->Location(); }

private:
    void Count(const std::string& sql) {
        if (++calls_ == failAt_)
            throw EDbError("\"" + sql + "\" failed: disk I/O error (" + inner_->Location() + ")", TDbFailure::Disk);
    }

    std::unique_ptr<TCompanyDb> inner_;
    int failAt_;
    int calls_ = 0;
};

}  // namespace kw::testing
