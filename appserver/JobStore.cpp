#include "appserver/JobStore.h"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>

#include "appserver/JobNumbers.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/data/RpcCodec.h"

namespace kw {

namespace {

std::mutex listenerMutex;
std::function<void()> submittedListener;

std::string ServerMoment() { return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()); }

}  // namespace

void SetJobSubmittedListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(listenerMutex);
    submittedListener = std::move(listener);
}

struct TJobStore::TPendingJob {
    DbBlob Encoded;
    const TJobSummary& Summary;
    TJobOrigin Origin;
    const std::string& Computer;
    std::string JobNo;
    std::exception_ptr Error;
    bool Done = false;
};

// The submissions waiting for a transaction, shared by the stores of one
// database file.
struct TJobStore::TCommitQueue {
    std::mutex Mutex;
    std::condition_variable Written;
    std::vector<TPendingJob*> Waiting;
    bool Writing = false;
};

namespace {

std::shared_ptr<TJobStore::TCommitQueue> CommitQueueOf(const std::string& location) {
    if (location.empty()) return std::make_shared<TJobStore::TCommitQueue>();
    static std::mutex guard;
    static std::map<std::string, std::weak_ptr<TJobStore::TCommitQueue>> queues;
    std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<TJobStore::TCommitQueue> queue = queues[location].lock();
    if (!queue) {
        queue = std::make_shared<TJobStore::TCommitQueue>();
        queues[location] = queue;
    }
    return queue;
}

}  // namespace

TJobStore::TJobStore(TCompanyDb& db) : db_(db), queue_(CommitQueueOf(db.Location())) {}

void TJobStore::Insert(const TPendingJob& job, const std::string& jobNo) {
    const TJobSummary& summary = job.Summary;
    db_.Execute(
        "INSERT INTO JOBS (JOBNO, SUBMITTED, COMPANY, USERID, PROGRAMME, PROGKIND, RUNMODE, STARTTIME, "
        "ORIGIN, COMPUTER, STATUS, PARAMS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', ?)",
        {jobNo, ServerMoment(), summary.CompanyId, summary.UserId, summary.ProgramCode, summary.ProgramKind,
         static_cast<int64_t>(summary.RunMode), summary.HasStartTime ? DbValue(summary.StartTime) : DbValue(nullptr),
         std::string(1, static_cast<char>(job.Origin)), job.Computer, job.Encoded});
}

// One transaction for the batch; a submission that fails is rolled back to
// its savepoint alone, its number with it, a failed commit fails them all.
// The numbers are handed to the submissions only once the transaction has
// committed; errors go to the submissions, not to the caller.
void TJobStore::WriteBatch(const std::vector<TPendingJob*>& batch) {
    std::vector<std::string> numbers(batch.size());
    try {
        TDbTransaction transaction(db_);
        for (size_t i = 0; i < batch.size(); ++i) {
            db_.Execute("SAVEPOINT job");
            try {
                numbers[i] = NextJobNo(db_, FormatDateTime("yyyymmdd", Now()));
                Insert(*batch[i], numbers[i]);
                db_.Execute("RELEASE job");
            } catch (const Exception&) {
                batch[i]->Error = std::current_exception();
                db_.Execute("ROLLBACK TO job");
                db_.Execute("RELEASE job");
            }
        }
        transaction.Commit();
    } catch (const Exception&) {
        for (TPendingJob* job : batch)
            if (!job->Error) job->Error = std::current_exception();
        return;
    }
    for (size_t i = 0; i < batch.size(); ++i)
        if (!batch[i]->Error) batch[i]->JobNo = std::move(numbers[i]);
}

std::string TJobStore::Submit(const Variant& params, const TJobSummary& summary, TJobOrigin origin,
                              const std::string& computer) {
    TPendingJob job{DbBlob{EncodeVariant(params)}, summary, origin, computer, {}, {}};
    TCommitQueue& queue = *queue_;
    std::unique_lock<std::mutex> lock(queue.Mutex);
    queue.Waiting.push_back(&job);
    while (!job.Done) {
        if (queue.Writing) {
            queue.Written.wait(lock);
            continue;
        }
        queue.Writing = true;
        std::vector<TPendingJob*> batch;
        batch.swap(queue.Waiting);
        lock.unlock();
        // However the batch ends, its submitters are answered and the next
        // batch may begin.
        ScopeExit finish([&] {
            lock.lock();
            for (TPendingJob* pending : batch) {
                // Left without a number when the batch ended by a bug: nothing was committed.
                if (pending->JobNo.empty() && !pending->Error)
                    pending->Error = std::make_exception_ptr(Exception("the job was not stored"));
                pending->Done = true;
            }
            queue.Writing = false;
            queue.Written.notify_all();
        });
        WriteBatch(batch);
    }
    lock.unlock();
    if (job.Error) std::rethrow_exception(job.Error);
    std::lock_guard<std::mutex> listening(listenerMutex);
    if (submittedListener) submittedListener();
    return job.JobNo;
}

// The job's row is changed first: it stays locked until the end, so the
// status numbers of one job are counted by one transaction at a time.
bool TJobStore::AddStatus(const std::string& jobNo, const std::string& messages, double stamp) {
    TDbTransaction transaction(db_);
    if (db_.Execute("UPDATE JOBS SET STATUS = 'D' WHERE JOBNO = ?", {jobNo}) == 0) return false;
    db_.Execute(
        "INSERT INTO JOBSTATUS (JOBNO, SEQ, STAMP, RECEIVED, MESSAGES) "
        "VALUES (?, (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM JOBSTATUS WHERE JOBNO = ?), ?, ?, ?)",
        {jobNo, jobNo, stamp, ServerMoment(), messages});
    transaction.Commit();
    return true;
}

std::optional<TStoredJob> TJobStore::Find(const std::string& jobNo) {
    DbRows rows = db_.Query(
        "SELECT JOBNO, SUBMITTED, USERID, PROGRAMME, ORIGIN, COMPUTER, STATUS, PARAMS, "
        "(SELECT COUNT(*) FROM JOBSTATUS S WHERE S.JOBNO = J.JOBNO) FROM JOBS J WHERE JOBNO = ?",
        {jobNo});
    if (rows.empty()) return std::nullopt;
    const DbRow& row = rows.rows[0];
    TStoredJob job;
    job.JobNo = DbText(row[0]);
    job.Submitted = DbText(row[1]);
    job.UserId = DbText(row[2]);
    job.ProgramCode = DbText(row[3]);
    job.Origin = DbText(row[4]) == "L" ? TJobOrigin::LocalRun : TJobOrigin::Queued;
    job.Computer = DbText(row[5]);
    job.Status = DbText(row[6]);
    job.Params = DecodeVariant(DbBytes(row[7]));
    job.StatusCount = static_cast<int>(DbInt(row[8]));
    return job;
}

}  // namespace kw
