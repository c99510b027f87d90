// JobRuns: the runs of the stored jobs in the table JOBRUNS, one row per run
// (job, run number from 1, schedule slot, planned moment, state, who runs
// it, start, end, the server library's error text, the files it wrote).
// States: W waiting, R running, D done, F failed, C cancelled. The job's own
// STATUS follows: W while a run waits, R while one runs, D or F after its
// last run, C once cancelled.
//
// Every change is one write transaction, and a run is taken by an update
// that only a waiting row passes: however many workers or servers share the
// database, each run is taken exactly once. Where the database lets other
// servers write during a transaction (CompanyDb.h, BeginWrite), the rows a
// change depends on are locked as it reads them. Moments are the runner's clock
// (ServerClock.h); heartbeats are real time, so that a server that is gone
// is recognised whatever its clock's speed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "appserver/CompanyDb.h"
#include "platform/core/Variant.h"

namespace kw {

struct TClaimedRun {
    std::string JobNo;
    int RunNo = 0;
    int Slot = 0;
    bool Queued = false;
    std::string Planned;
    Variant Params;  // the job's stored parameter array
};

struct TRunOutcome {
    bool Failed = false;
    std::string Error;               // why it failed, or the library's text
    std::vector<std::string> Files;  // the report files the run wrote
};

// A run that has ended, as its thread hands it to the runner.
struct TRunEnd {
    TClaimedRun Run;
    TRunOutcome Outcome;
    double Started = 0;
    double Ended = 0;
};

class TJobRuns {
public:
    // owner names this runner in the rows it takes ("host pid start").
    TJobRuns(TCompanyDb& db, std::string owner);

    // Fails the runs left running by runners that are gone (ownerGone
    // decides from the owner's name and its last heartbeat, a real-time
    // moment text) with "server stopped during the run"; a periodic job goes
    // on with its next run. Answers the runs failed.
    int RecoverAbandoned(const std::function<bool(const std::string& owner, const std::string& heartbeat)>& ownerGone,
                         double now);
    // One round of a runner, in one write transaction: records the runs
    // that ended (with the notices for their recipients, RunNotices.h) and
    // plans the next run of their periodic jobs; plans the first run of
    // every queued job without runs (jobs handed over by Request, not the
    // local runs of Request1; a job whose parameters cannot be read gets one
    // failed run that says why); then takes up to queueRoom queued runs in
    // submission order and up to momentRoom others whose moment has come (a
    // periodic run whose later slots have come as well moves to the latest
    // of them). Answers the runs taken.
    std::vector<TClaimedRun> Round(const std::vector<TRunEnd>& ended, int queueRoom, int momentRoom, double now);
    // How many runs wait for this moment or a queue worker, jobs wait for
    // their first run, or runs are running for this runner.
    int64_t Pending(double now);
    // Marks this runner's running runs alive.
    void Heartbeat();
    // Cancels a job: its waiting runs are cancelled, a running run may
    // finish, no run follows. False when there is no such job or it had
    // already ended.
    bool Cancel(const std::string& jobNo);

private:
    int PlanNewJobs(double now);
    std::vector<TClaimedRun> Claim(bool queued, int limit, double now);
    void Finish(const TClaimedRun& run, const TRunOutcome& outcome, double started, double ended);
    void PlanNext(const std::string& jobNo, int runNo, int slot, const Variant& params, bool lastFailed);
    void FailJobUnread(const std::string& jobNo, const std::string& reason, double now);
    // The job's status ("" when there is no such job), its row locked.
    std::string HeldJobStatus(const std::string& jobNo);
    TCompanyDb& db_;
    std::string owner_;
};

// The files of a run as stored (one per line) and back.
std::string JoinFiles(const std::vector<std::string>& files);
std::vector<std::string> SplitFiles(const std::string& text);

}  // namespace kw
