// Submitted jobs in the company database. A job number is the server's date
// "YYYYMMDD" followed by the day's sequence (appserver/JobNumbers.h); numbers
// are unique and increase, as text, with every submission, also across
// servers that share the database. The parameter array is stored in the
// lossless variant encoding (platform/data/RpcCodec.h) before the number is
// handed out.
//
// Group commit: submissions to one database from the threads of this
// process share transactions. The first submitter that finds no batch being
// written writes every submission waiting at that moment in one transaction
// (one sync to disk for all of them); the others wait for it. Each is
// answered only after the transaction holding its row has committed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appserver/CompanyDb.h"
#include "appserver/JobParams.h"
#include "platform/core/Variant.h"

namespace kw {

enum class TJobOrigin : char { Queued = 'Q', LocalRun = 'L' };

struct TStoredJob {
    std::string JobNo;
    std::string Submitted;
    std::string UserId;
    std::string ProgramCode;
    TJobOrigin Origin = TJobOrigin::Queued;
    std::string Computer;
    std::string Status;  // W waiting, R running, D done, F failed, C cancelled
    int StatusCount = 0;
    Variant Params;
};

// Called after every submission that stored a job (the job runner wakes on
// it, so that a job to run at once starts at once); empty: nobody is told.
void SetJobSubmittedListener(std::function<void()> listener);

class TJobStore {
public:
    explicit TJobStore(TCompanyDb& db);

    // Stores a checked job parameter array; answers the new job number.
    // Raises EDbError, or Exception when the day's numbers run out (past
    // 10^17 or so).
    std::string Submit(const Variant& params, const TJobSummary& summary, TJobOrigin origin,
                       const std::string& computer);
    // Records the messages of a run and marks the job done; false when there
    // is no such job.
    bool AddStatus(const std::string& jobNo, const std::string& messages, double stamp);
    std::optional<TStoredJob> Find(const std::string& jobNo);

    struct TPendingJob;
    struct TCommitQueue;

private:
    void Insert(const TPendingJob& job, const std::string& jobNo);
    void WriteBatch(const std::vector<TPendingJob*>& batch);
    TCompanyDb& db_;
    std::shared_ptr<TCommitQueue> queue_;
};

}  // namespace kw
