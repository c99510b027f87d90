#include "appserver/JobViews.h"

#include <initializer_list>
#include <string_view>

#include "appserver/JobRuns.h"
#include "appserver/JobStore.h"
#include "appserver/RunNotices.h"

namespace kw {

namespace {

// The bytes of a row's texts, which the lists count against MaxViewBytes.
size_t TextBytes(std::initializer_list<std::string_view> texts) {
    size_t bytes = 0;
    for (std::string_view text : texts) bytes += text.size();
    return bytes;
}

size_t TextBytes(const std::vector<std::string>& texts) {
    size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();
    return bytes;
}

size_t ViewBytes(const TJobView& job) {
    return TextBytes({job.JobNo, job.ProgramCode, job.ProgramKind, job.Submitted, job.Status, job.NextPlanned,
                      job.LastState, job.LastEnded, job.LastError, job.UserId}) +
           TextBytes(job.LastFiles);
}

size_t ViewBytes(const TRunView& run) {
    return TextBytes({run.Planned, run.Started, run.Ended, run.State, run.Error}) + TextBytes(run.Files);
}

size_t ViewBytes(const TNoticeView& notice) { return TextBytes({notice.Created, notice.JobNo, notice.Text}); }

// The views made of the rows, in their order, until their texts pass
// MaxViewBytes (the row that passes it is the last one answered).
template <class View, class Make>
std::vector<View> ViewsWithinLimit(const DbRows& rows, Make make) {
    std::vector<View> views;
    size_t bytes = 0;
    for (const DbRow& row : rows.rows) {
        if (bytes > MaxViewBytes) break;
        views.push_back(make(row));
        bytes += ViewBytes(views.back());
    }
    return views;
}

const DbValue RowLimit = static_cast<int64_t>(MaxViewRows);

// The columns of JOBS a list shows, the planned moment of the waiting run
// and the last ended run's columns.
constexpr const char* JobListQuery =
    "SELECT J.JOBNO, J.PROGRAMME, J.PROGKIND, J.RUNMODE, J.SUBMITTED, J.STATUS, "
    "(SELECT MIN(W.PLANNED) FROM JOBRUNS W WHERE W.JOBNO = J.JOBNO AND W.STATE = 'W'), "
    "L.STATE, L.ENDED, L.ERROR, L.FILES, J.USERID, J.ORIGIN FROM JOBS J LEFT JOIN JOBRUNS L ON L.JOBNO = J.JOBNO AND "
    "L.RUNNO = "
    "(SELECT MAX(E.RUNNO) FROM JOBRUNS E WHERE E.JOBNO = J.JOBNO AND E.ENDED <> '') ";

}  // namespace

std::vector<TJobView> ListUserJobs(TCompanyDb& db, const std::string& user) {
    const DbRows rows = user.empty()
                            ? db.Query(std::string(JobListQuery) + "ORDER BY J.JOBNO DESC LIMIT ?", {RowLimit})
                            : db.Query(std::string(JobListQuery) + "WHERE J.USERID = ? ORDER BY J.JOBNO DESC LIMIT ?",
                                       {user, RowLimit});
    return ViewsWithinLimit<TJobView>(rows, [](const DbRow& row) {
        return TJobView{.JobNo = DbText(row[0]),
                        .ProgramCode = DbText(row[1]),
                        .ProgramKind = DbText(row[2]),
                        .RunMode = static_cast<int>(DbInt(row[3])),
                        .Submitted = DbText(row[4]),
                        .Status = DbText(row[5]),
                        .NextPlanned = DbText(row[6]),
                        .LastState = DbText(row[7]),
                        .LastEnded = DbText(row[8]),
                        .LastError = DbText(row[9]),
                        .LastFiles = SplitFiles(DbText(row[10])),
                        .UserId = DbText(row[11]),
                        .MadeAtDesk = DbText(row[12]) == std::string(1, static_cast<char>(TJobOrigin::LocalRun))};
    });
}

std::vector<TRunView> ListJobRuns(TCompanyDb& db, const std::string& jobNo) {
    const DbRows rows = db.Query(
        "SELECT RUNNO, PLANNED, STARTED, ENDED, STATE, ERROR, FILES FROM JOBRUNS WHERE JOBNO = ? "
        "ORDER BY RUNNO DESC LIMIT ?",
        {jobNo, RowLimit});
    return ViewsWithinLimit<TRunView>(rows, [](const DbRow& row) {
        return TRunView{.RunNo = static_cast<int>(DbInt(row[0])),
                        .Planned = DbText(row[1]),
                        .Started = DbText(row[2]),
                        .Ended = DbText(row[3]),
                        .State = DbText(row[4]),
                        .Error = DbText(row[5]),
                        .Files = SplitFiles(DbText(row[6]))};
    });
}

std::vector<TNoticeView> TakeUnreadNotices(TCompanyDb& db, const std::string& user) {
    TDbTransaction transaction(db);
    const DbRows rows = db.Query(
        "SELECT SEQ, CREATED, JOBNO, MSG_TYPE, MSG_ID, DETAIL FROM USERNOTICES WHERE USERID = ? AND SEEN = 0 "
        "ORDER BY SEQ LIMIT ?",
        {user, RowLimit});
    std::vector<TNoticeView> notices = ViewsWithinLimit<TNoticeView>(rows, [&](const DbRow& row) {
        return TNoticeView{DbText(row[1]), DbText(row[2]),
                           NoticeText(db, user, DbText(row[3]), DbText(row[4]), DbText(row[2]), DbText(row[5]))};
    });
    // The notices answered are seen; those past the limit wait for the next call.
    if (!notices.empty())
        db.Execute("UPDATE USERNOTICES SET SEEN = 1 WHERE USERID = ? AND SEEN = 0 AND SEQ <= ?",
                   {user, DbInt(rows.rows[notices.size() - 1][0])});
    transaction.Commit();
    return notices;
}

}  // namespace kw
