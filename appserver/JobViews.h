// JobViews: what users see of their jobs in the company database: the job
// list with each job's next planned run and last ended run, the runs of one
// job, and the unread notices the job runner left for a user
// (RunNotices.h), which are marked seen as they are read.
//
// Every list is bounded so that its answer fits a frame
// (platform/data/RpcCodec.h) with room to spare: at most MaxViewRows rows,
// and no row starts once the texts of the rows before it pass
// MaxViewBytes; the newest come first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "appserver/CompanyDb.h"

namespace kw {

inline constexpr size_t MaxViewRows = 1000;
inline constexpr size_t MaxViewBytes = 1 << 20;

struct TJobView {
    std::string JobNo;
    std::string ProgramCode;
    std::string ProgramKind;  // lower case for a periodic job
    int RunMode = 0;          // 0 queued, 1 at once, 2 at a given time
    std::string Submitted;
    std::string Status;       // W, R, D, F or C (JobRuns.h)
    std::string NextPlanned;  // the waiting run's planned moment, "" when none waits
    // The last run that ended (done or failed); all "" when none has.
    std::string LastState;
    std::string LastEnded;
    std::string LastError;
    std::vector<std::string> LastFiles;
    std::string UserId;
    // Registered by a direct query, report design or web report, whose
    // report was made at the user's desk: the server never runs it.
    bool MadeAtDesk = false;
};

struct TRunView {
    int RunNo = 0;
    std::string Planned;
    std::string Started;
    std::string Ended;
    std::string State;  // W, R, D, F or C
    std::string Error;
    std::vector<std::string> Files;
};

struct TNoticeView {
    std::string Created;
    std::string JobNo;
    std::string Text;  // in the user's language (NoticeText of RunNotices.h)
};

// The jobs of user ("" = of every user), newest first.
std::vector<TJobView> ListUserJobs(TCompanyDb& db, const std::string& user);
// The runs of a job, the latest first.
std::vector<TRunView> ListJobRuns(TCompanyDb& db, const std::string& jobNo);
// The user's unread notices, oldest first, marked seen in the same
// transaction; those past the bounds stay unread for the next call.
std::vector<TNoticeView> TakeUnreadNotices(TCompanyDb& db, const std::string& user);

}  // namespace kw
