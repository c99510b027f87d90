#include "appserver/JobViews.h"

#include <initializer_list>

#include "appserver/JobRuns.h"
#include "appserver/RunNotices.h"

namespace kw {

namespace {

// Counts the texts of the rows taken so far; a row may start while they are
// within MaxViewBytes.
class TViewBudget {
public:
    bool Full() const { return used_ > MaxViewBytes; }
    void Take(std::initializer_list<const std::string*> texts) {
        for (const std::string* text : texts) used_ += text->size();
    }
    void Take(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) used_ += text.size();
    }

private:
    size_t used_ = 0;
};

const DbValue RowLimit = static_cast<int64_t>(MaxViewRows);

// The columns of JOBS a list shows, the planned moment of the waiting run
// and the last ended run's columns.
constexpr const char* JobListQuery =
    "SELECT J.JOBNO, J.PROGRAMME, J.PROGKIND, J.RUNMODE, J.SUBMITTED, J.STATUS, J.USERID, "
    "(SELECT MIN(W.PLANNED) FROM JOBRUNS W WHERE W.JOBNO = J.JOBNO AND W.STATE = 'W'), "
    "L.STATE, L.ENDED, L.ERROR, L.FILES FROM JOBS J LEFT JOIN JOBRUNS L ON L.JOBNO = J.JOBNO AND L.RUNNO = "
    "(SELECT MAX(E.RUNNO) FROM JOBRUNS E WHERE E.JOBNO = J.JOBNO AND E.ENDED <> '') ";

}  // namespace

std::vector<TJobView> ListUserJobs(TCompanyDb& db, const std::string& user) {
    const DbRows rows =
        user.empty()
            ? db.Query(std::string(JobListQuery) + "ORDER BY J.JOBNO DESC LIMIT ?", {RowLimit})
            : db.Query(std::string(JobListQuery) + "WHERE J.USERID = ? ORDER BY J.JOBNO DESC LIMIT ?", {user, RowLimit});
    std::vector<TJobView> jobs;
    TViewBudget budget;
    for (const DbRow& row : rows.rows) {
        if (budget.Full()) break;
        TJobView job{DbText(row[0]), DbText(row[1]),  DbText(row[2]),  static_cast<int>(DbInt(row[3])),
                     DbText(row[4]), DbText(row[5]),  DbText(row[7]),  DbText(row[8]),
                     DbText(row[9]), DbText(row[10]), SplitFiles(DbText(row[11])), DbText(row[6])};
        budget.Take({&job.JobNo, &job.ProgramCode, &job.ProgramKind, &job.Submitted, &job.Status, &job.NextPlanned,
                     &job.LastState, &job.LastEnded, &job.LastError, &job.UserId});
        budget.Take(job.LastFiles);
        jobs.push_back(std::move(job));
    }
    return jobs;
}

std::vector<TRunView> ListJobRuns(TCompanyDb& db, const std::string& jobNo) {
    const DbRows rows = db.Query(
        "SELECT RUNNO, PLANNED, STARTED, ENDED, STATE, ERROR, FILES FROM JOBRUNS WHERE JOBNO = ? "
        "ORDER BY RUNNO DESC LIMIT ?",
        {jobNo, RowLimit});
    std::vector<TRunView> runs;
    TViewBudget budget;
    for (const DbRow& row : rows.rows) {
        if (budget.Full()) break;
        TRunView run{static_cast<int>(DbInt(row[0])), DbText(row[1]), DbText(row[2]),           DbText(row[3]),
                     DbText(row[4]),                  DbText(row[5]), SplitFiles(DbText(row[6]))};
        budget.Take({&run.Planned, &run.Started, &run.Ended, &run.State, &run.Error});
        budget.Take(run.Files);
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<TNoticeView> TakeUnreadNotices(TCompanyDb& db, const std::string& user) {
    TDbTransaction transaction(db);
    const DbRows rows = db.Query(
        "SELECT SEQ, CREATED, JOBNO, MSG_TYPE, MSG_ID, DETAIL FROM USERNOTICES WHERE USERID = ? AND SEEN = 0 "
        "ORDER BY SEQ LIMIT ?",
        {user, RowLimit});
    std::vector<TNoticeView> notices;
    TViewBudget budget;
    int64_t lastSeq = 0;
    for (const DbRow& row : rows.rows) {
        if (budget.Full()) break;
        TNoticeView notice{DbText(row[1]), DbText(row[2]),
                           NoticeText(db, user, DbText(row[3]), DbText(row[4]), DbText(row[2]), DbText(row[5]))};
        budget.Take({&notice.Created, &notice.JobNo, &notice.Text});
        notices.push_back(std::move(notice));
        lastSeq = DbInt(row[0]);
    }
    if (!notices.empty())
        db.Execute("UPDATE USERNOTICES SET SEEN = 1 WHERE USERID = ? AND SEEN = 0 AND SEQ <= ?", {user, lastSeq});
    transaction.Commit();
    return notices;
}

}  // namespace kw
