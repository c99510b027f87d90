/*
 * Keeps the JOBRUNS rows of one runner, named by its owner text, in step with JOBS. Round does its
 * work in one transaction. It records the ended runs through Finish and their notices, then plans
 * the first runs of newly queued jobs. It then claims due queued runs and due runs of other kinds,
 * up to the room it is given. Claiming moves a row from W to R under this owner. Finish moves it
 * to F or D, and PlanNext either inserts a periodic job's next run or settles the job's status.
 * RecoverAbandoned fails the running rows of owners the caller reports gone, Heartbeat refreshes
 * this owner's rows, Pending counts the work left, and Cancel marks a job and its waiting runs C.
 */
#include "appserver/JobRuns.h"

#include <optional>

#include "appserver/RunNotices.h"
#include "appserver/RunPlan.h"
#include "appserver/ServerClock.h"
#include "appserver/ServerLog.h"
#include "platform/core/SysUtils.h"
#include "platform/data/RpcCodec.h"

namespace kw {

namespace {

constexpr const char* AbandonedReason = "server stopped during the run";

// Heartbeats and claim HEARTBEAT values use Now(), not the now argument that the round's other
// moments come from.
std::string RealMoment() { return MomentText(Now()); }

// Decodes the stored PARAMS bytes. Callers catch an Exception from it as damaged parameters.
Variant DecodeParams(const DbValue& value) { return DecodeVariant(DbBytes(value)); }

}  // namespace

TJobRuns::TJobRuns(TCompanyDb& db, std::string owner) : db_(db), owner_(std::move(owner)) {}

// A run another runner has planned meanwhile is left as it is.
void TJobRuns::FailJobUnread(const std::string& jobNo, const std::string& reason, double now) {
    // Writes run 1 directly as failed. When a run 1 already exists, the insert affects no row, and
    // the job is neither logged nor marked failed.
    if (db_.Execute("INSERT INTO JOBRUNS (JOBNO, RUNNO, SLOT, QUEUED, PLANNED, STATE, STARTED, ENDED, ERROR) "
                    "VALUES (?, 1, 0, 0, ?, 'F', ?, ?, ?) ON CONFLICT DO NOTHING",
                    {jobNo, MomentText(now), MomentText(now), MomentText(now), reason}) == 0)
        return;
    ServerLog("job " + jobNo + " cannot run: " + reason);
    db_.Execute("UPDATE JOBS SET STATUS = 'F' WHERE JOBNO = ?", {jobNo});
}

// The new jobs stay locked while their first runs are planned, so that a
// job cancelled meanwhile is cancelled with its run; jobs another runner is
// planning are passed over, and a run it planned after this one looked is
// kept as it is. A job is marked (FIRSTRUN) once its first run is planned,
// so that a round reads only the jobs still to plan, however many wait.
int TJobRuns::PlanNewJobs(double now) {
    const DbRows jobs = db_.Query(
        "SELECT JOBNO, SUBMITTED, PARAMS FROM JOBS J WHERE FIRSTRUN = 0 AND ORIGIN = 'Q' AND STATUS = 'W' "
        "ORDER BY JOBNO" +
        db_.RowLockClause("J", TRowLock::SkipLocked));
    int planned = 0;
    for (const DbRow& row : jobs.rows) {
        const std::string jobNo = DbText(row[0]);
        // FIRSTRUN is set before the parameters are decoded, so a job whose decoding fails is not
        // read again by later rounds.
        db_.Execute("UPDATE JOBS SET FIRSTRUN = 1 WHERE JOBNO = ?", {jobNo});
        try {
            const Variant params = DecodeParams(row[2]);
            double start = 0;
            if (IsPeriodicJob(params)) {
                const std::optional<TRunSlot> first = PeriodicSlot(params, 0);
                // A periodic job whose schedule yields no slot 0 fails at once.
                if (!first) {
                    FailJobUnread(jobNo, "the job's schedule has no run", now);
                    continue;
                }
                start = first->Start;
            } else {
                // A queued job is taken in submission order, not by moment.
                const double submitted = MomentOf(DbText(row[1]));
                // An unreadable or zero SUBMITTED falls back to the round's now.
                start = OneOffStart(params, submitted > 0 ? submitted : now);
            }
            // Execute returns the rows affected, so a run 1 already planned by another runner adds
            // 0 here.
            planned += static_cast<int>(db_.Execute(
                "INSERT INTO JOBRUNS (JOBNO, RUNNO, SLOT, QUEUED, PLANNED, STATE) VALUES (?, 1, 0, ?, ?, 'W') "
                "ON CONFLICT DO NOTHING",
                {jobNo, static_cast<int64_t>(IsQueuedJob(params) ? 1 : 0), MomentText(start)}));
        } catch (const EDbError&) {
            // A database error is caught ahead of Exception and rethrown. It therefore aborts the
            // round's transaction instead of failing the job as damaged.
            throw;
        } catch (const Exception& e) {
            FailJobUnread(jobNo, std::string("the job's parameters are damaged: ") + e.what(), now);
        }
    }
    return planned;
}

int TJobRuns::RecoverAbandoned(
    const std::function<bool(const std::string& owner, const std::string& heartbeat)>& ownerGone, double now) {
    // Rows are read without locks. Each gone owner's run is then failed in its own transaction.
    const DbRows running =
        db_.Query("SELECT R.JOBNO, R.RUNNO, R.SLOT, R.OWNER, R.HEARTBEAT, R.STARTED, J.PARAMS "
                  "FROM JOBRUNS R JOIN JOBS J ON J.JOBNO = R.JOBNO WHERE R.STATE = 'R' AND R.OWNER <> ?",
                  {owner_});
    int failed = 0;
    for (const DbRow& row : running.rows) {
        // The callback decides from the owner text and its HEARTBEAT value. Runs whose owner is
        // still alive are left running.
        if (!ownerGone(DbText(row[3]), DbText(row[4]))) continue;
        TDbTransaction transaction(db_);
        const std::string jobNo = DbText(row[0]);
        const int runNo = static_cast<int>(DbInt(row[1]));
        // Another runner may have recovered it meanwhile.
        if (db_.Execute("UPDATE JOBRUNS SET STATE = 'F', ENDED = ?, ERROR = ? "
                        "WHERE JOBNO = ? AND RUNNO = ? AND STATE = 'R' AND OWNER = ?",
                        {MomentText(now), std::string(AbandonedReason), jobNo, static_cast<int64_t>(runNo),
                         DbText(row[3])}) != 1)
            continue;
        ServerLog("job " + jobNo + " run " + std::to_string(runNo) + " failed: " + AbandonedReason + " (" +
                  DbText(row[3]) + ")");
        // HeldJobStatus locks the job row. A cancelled job gets no next run. Otherwise lastFailed
        // is true, so a one-off job ends as F.
        if (HeldJobStatus(jobNo) != "C") PlanNext(jobNo, runNo, static_cast<int>(DbInt(row[2])), DecodeParams(row[6]), true);
        transaction.Commit();
        ++failed;
    }
    return failed;
}

// The runs read and their jobs stay locked until the round ends; runs another
// runner is claiming are passed over, so runners never wait for each other
// here. The update that takes a run passes only a waiting row all the same.
std::vector<TClaimedRun> TJobRuns::Claim(bool queued, int limit, double now) {
    std::vector<TClaimedRun> claimed;
    // With no room, nothing is queried.
    if (limit <= 0) return claimed;
    const std::string lock = db_.RowLockClause("R, J", TRowLock::SkipLocked);
    // Queued runs are taken by job number and run number. Other runs are taken only once PLANNED
    // is at or before now, earliest first.
    const DbRows due = queued
        ? db_.Query("SELECT R.JOBNO, R.RUNNO, R.SLOT, R.PLANNED, J.PARAMS FROM JOBRUNS R JOIN JOBS J "
                    "ON J.JOBNO = R.JOBNO WHERE R.STATE = 'W' AND R.QUEUED = 1 ORDER BY R.JOBNO, R.RUNNO LIMIT ?" +
                        lock,
                    {static_cast<int64_t>(limit)})
        : db_.Query("SELECT R.JOBNO, R.RUNNO, R.SLOT, R.PLANNED, J.PARAMS FROM JOBRUNS R JOIN JOBS J "
                    "ON J.JOBNO = R.JOBNO WHERE R.STATE = 'W' AND R.QUEUED = 0 AND R.PLANNED <= ? "
                    "ORDER BY R.PLANNED, R.JOBNO LIMIT ?" +
                        lock,
                    {MomentText(now), static_cast<int64_t>(limit)});
    for (const DbRow& row : due.rows) {
        TClaimedRun run{DbText(row[0]), static_cast<int>(DbInt(row[1])), static_cast<int>(DbInt(row[2])), queued,
                        DbText(row[3]), Variant()};
        try {
            // On a decoding failure Params stays an empty Variant, and the run is still claimed.
            run.Params = DecodeParams(row[4]);
        } catch (const Exception&) {
            // Left as it is; the run fails with the decoding error when it starts.
        }
        // Catches a periodic run up to the latest slot already due. E.g. a waiting slot 3 with
        // slots 4 and 5 due gives latest 5: the log reports 2 missed runs, and the row takes slot
        // 5 and its moment.
        if (!queued && IsPeriodicJob(run.Params)) {
            const int latest = LatestDueSlot(run.Params, run.Slot, now);
            if (latest > run.Slot) {
                const std::optional<TRunSlot> moved = PeriodicSlot(run.Params, latest);
                ServerLog("job " + run.JobNo + ": " + std::to_string(latest - run.Slot) +
                          " planned runs were missed while the server was down; the run of " +
                          MomentText(moved->Start) + " runs once in their place");
                run.Slot = latest;
                run.Planned = MomentText(moved->Start);
                db_.Execute("UPDATE JOBRUNS SET SLOT = ?, PLANNED = ? WHERE JOBNO = ? AND RUNNO = ?",
                            {static_cast<int64_t>(run.Slot), run.Planned, run.JobNo, static_cast<int64_t>(run.RunNo)});
            }
        }
        // Only a row still in W is taken. A row that another runner claimed first affects 0 rows
        // and is skipped.
        if (db_.Execute("UPDATE JOBRUNS SET STATE = 'R', OWNER = ?, HEARTBEAT = ?, STARTED = ? "
                        "WHERE JOBNO = ? AND RUNNO = ? AND STATE = 'W'",
                        {owner_, RealMoment(), MomentText(now), run.JobNo, static_cast<int64_t>(run.RunNo)}) != 1)
            continue;
        // A cancelled job keeps status C even though its run is now running.
        db_.Execute("UPDATE JOBS SET STATUS = 'R' WHERE JOBNO = ? AND STATUS <> 'C'", {run.JobNo});
        claimed.push_back(std::move(run));
    }
    return claimed;
}

// Locked until the transaction ends, so that a cancelling waits for the next
// run planned here and cancels it too, or is seen here and no run follows.
std::string TJobRuns::HeldJobStatus(const std::string& jobNo) {
    // Waits for the lock rather than skipping it. The result is "" when the job row does not
    // exist.
    const DbRows job =
        db_.Query("SELECT STATUS FROM JOBS WHERE JOBNO = ?" + db_.RowLockClause("JOBS", TRowLock::Wait), {jobNo});
    return job.empty() ? "" : DbText(job.rows[0][0]);
}

int64_t TJobRuns::Pending(double now) {
    // Adds four counts: every waiting queued run, waiting other runs due by now, this owner's
    // running runs, and jobs whose first run is not yet planned.
    return DbInt(db_.Query(
                       "SELECT (SELECT COUNT(*) FROM JOBRUNS WHERE STATE = 'W' AND QUEUED = 1) + "
                       "(SELECT COUNT(*) FROM JOBRUNS WHERE STATE = 'W' AND QUEUED = 0 AND PLANNED <= ?) + "
                       "(SELECT COUNT(*) FROM JOBRUNS WHERE STATE = 'R' AND OWNER = ?) + "
                       "(SELECT COUNT(*) FROM JOBS WHERE FIRSTRUN = 0 AND ORIGIN = 'Q' AND STATUS = 'W')",
                       {MomentText(now), owner_})
                     .rows.at(0)
                     .at(0));
}

void TJobRuns::Heartbeat() {
    db_.Execute("UPDATE JOBRUNS SET HEARTBEAT = ? WHERE STATE = 'R' AND OWNER = ?", {RealMoment(), owner_});
}

// Only a periodic job with a slot after the current one gets a new row, numbered runNo + 1, and
// goes back to W. Any other job ends as F or D, depending on lastFailed.
void TJobRuns::PlanNext(const std::string& jobNo, int runNo, int slot, const Variant& params, bool lastFailed) {
    const std::optional<TRunSlot> next =
        IsPeriodicJob(params) ? PeriodicSlot(params, slot + 1) : std::optional<TRunSlot>();
    if (next) {
        db_.Execute("INSERT INTO JOBRUNS (JOBNO, RUNNO, SLOT, QUEUED, PLANNED, STATE) VALUES (?, ?, ?, 0, ?, 'W')",
                    {jobNo, static_cast<int64_t>(runNo + 1), static_cast<int64_t>(next->Slot),
                     MomentText(next->Start)});
        db_.Execute("UPDATE JOBS SET STATUS = 'W' WHERE JOBNO = ?", {jobNo});
        return;
    }
    db_.Execute("UPDATE JOBS SET STATUS = ? WHERE JOBNO = ?", {std::string(lastFailed ? "F" : "D"), jobNo});
}

void TJobRuns::Finish(const TClaimedRun& run, const TRunOutcome& outcome, double started, double ended) {
    db_.Execute(
        "UPDATE JOBRUNS SET STATE = ?, STARTED = ?, ENDED = ?, ERROR = ?, FILES = ? "
        "WHERE JOBNO = ? AND RUNNO = ? AND OWNER = ?",
        {std::string(outcome.Failed ? "F" : "D"), MomentText(started), MomentText(ended), outcome.Error,
         JoinFiles(outcome.Files), run.JobNo, static_cast<int64_t>(run.RunNo), owner_});
    // A cancelled job keeps its state and has no next run.
    const std::string status = HeldJobStatus(run.JobNo);
    if (!status.empty() && status != "C")
        PlanNext(run.JobNo, run.RunNo, run.Slot, run.Params, outcome.Failed);
}

std::vector<TClaimedRun> TJobRuns::Round(const std::vector<TRunEnd>& ended, int queueRoom, int momentRoom,
                                         double now) {
    // Ends are recorded before planning and claiming. All their writes, and the row locks taken by
    // the claims, last until this single commit.
    TDbTransaction transaction(db_);
    for (const TRunEnd& end : ended) {
        Finish(end.Run, end.Outcome, end.Started, end.Ended);
        RecordNotices(db_, end.Run, end.Outcome);
    }
    PlanNewJobs(now);
    std::vector<TClaimedRun> taken = Claim(true, queueRoom, now);
    // Queued runs are claimed first, then the others, each against its own room.
    for (TClaimedRun& run : Claim(false, momentRoom, now)) taken.push_back(std::move(run));
    transaction.Commit();
    return taken;
}

bool TJobRuns::Cancel(const std::string& jobNo) {
    TDbTransaction transaction(db_);
    // Only a waiting or running job can be cancelled. A running run goes on, and Finish later sees
    // C and plans nothing after it.
    if (db_.Execute("UPDATE JOBS SET STATUS = 'C' WHERE JOBNO = ? AND STATUS IN ('W', 'R')", {jobNo}) != 1)
        return false;
    db_.Execute("UPDATE JOBRUNS SET STATE = 'C' WHERE JOBNO = ? AND STATE = 'W'", {jobNo});
    transaction.Commit();
    ServerLog("job " + jobNo + " cancelled");
    return true;
}

std::string JoinFiles(const std::vector<std::string>& files) {
    std::string text;
    // Newline-separated. An empty list gives "".
    for (const std::string& file : files) text += (text.empty() ? "" : "\n") + file;
    return text;
}

std::vector<std::string> SplitFiles(const std::string& text) {
    std::vector<std::string> files;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Empty pieces are skipped, so "a\n\nb\n" gives a and b, and "" gives no files.
        if (end > start) files.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return files;
}

}  // namespace kw
