// TdmReportCounter of ReportCounter.h: the methods by which users see their
// jobs and runs, cancel a job and read their notices (JobViews.h).
#include "appserver/DataText.h"
#include "appserver/JobRuns.h"
#include "appserver/JobViews.h"
#include "appserver/ReportCounter.h"

namespace kw {

namespace {

// Turns job, run and notice views into the arrays answered to clients, and implements the methods
// that list a user's jobs and a job's runs, cancel a job and read notices. Each method checks its
// argument count first, outside its wrapper, so a wrong count raises EOleError directly. The body
// then runs inside Raising or ErrorTextOf, which turn argument and database errors into a raised
// error or an error text. Access is checked before any data is read or changed: CheckActingFor for
// a named user, and OwnJob for the owner of a job number.
Variant JobRow(const TJobView& job) {
    return Variant::ArrayOf({Utf8ToDataText(job.JobNo), Utf8ToDataText(job.ProgramCode),
                             Utf8ToDataText(job.ProgramKind), Variant(job.RunMode), Utf8ToDataText(job.Submitted),
                             Utf8ToDataText(job.Status), Utf8ToDataText(job.NextPlanned), Utf8ToDataText(job.LastState),
                             Utf8ToDataText(job.LastEnded), Utf8ToDataText(job.LastError), DataTextArray(job.LastFiles),
                             Utf8ToDataText(job.UserId), Variant(job.MadeAtDesk)});
}

// The run number stays a number; the times, state and error go as data text and the files as an
// array of texts.
Variant RunRow(const TRunView& run) {
    return Variant::ArrayOf({Variant(run.RunNo), Utf8ToDataText(run.Planned), Utf8ToDataText(run.Started),
                             Utf8ToDataText(run.Ended), Utf8ToDataText(run.State), Utf8ToDataText(run.Error),
                             DataTextArray(run.Files)});
}

// Applies row to each item in turn, so the order chosen by the listing function is kept; an empty
// vector gives an empty array.
template <typename T>
Variant Rows(const std::vector<T>& items, Variant (*row)(const T&)) {
    std::vector<Variant> rows;
    rows.reserve(items.size());
    for (const T& item : items) rows.push_back(row(item));
    return Variant::ArrayOf(std::move(rows));
}

Variant NoticeRow(const TNoticeView& notice) { return DataTextArray({notice.Created, notice.JobNo, notice.Text}); }

// Why a job that could not be cancelled was not.
std::string NotCancelledText(const std::string& jobNo, const std::string& status) {
    // Any status other than C, D or F gets the generic sentence naming that status.
    if (status == "C") return "the job " + jobNo + " was cancelled already";
    if (status == "D") return "the job " + jobNo + " has ended (done); there is nothing left to cancel";
    if (status == "F") return "the job " + jobNo + " has ended (failed); there is nothing left to cancel";
    return "the job " + jobNo + " cannot be cancelled in its status " + status;
}

}  // namespace

Variant TdmReportCounter::ListJobs(Args& args) {
    if (args.size() > 1) throw EOleError("ListJobs takes 0 or 1 arguments, " + std::to_string(args.size()) + " given");
    return Raising("ListJobs", "list the jobs", [&] {
        // The user is chosen in this order: the argument, then the bound user; an unbound
        // connection must name one.
        std::string user;
        if (!args.empty())
            user = DataTextToUtf8(args[0], "the user");
        else if (bound_)
            user = bound_->User;
        else
            throw EArgumentError("name the user whose jobs to list: this connection acts for no user in particular");
        // An empty user means every user, which is allowed only on an unbound connection or for an
        // administrator.
        if (!user.empty())
            CheckActingFor(user, "the job list");
        else if (bound_ && !bound_->Administrator)
            throw EArgumentError("the job list names every user, but this connection acts for " + bound_->User +
                                 ", who may not act for other users");
        return Rows(ListUserJobs(*db_, user), &JobRow);
    });
}

Variant TdmReportCounter::ListRuns(Args& args) {
    ExpectArgs("ListRuns", args, 1);
    return Raising("ListRuns", "list the runs", [&] {
        const std::string jobNo = DataTextToUtf8(args[0], "the job number");
        // Called only for its check: it raises when the job does not exist or belongs to a user
        // the bound user may not act for.
        OwnJob(jobNo);
        return Rows(ListJobRuns(*db_, jobNo), &RunRow);
    });
}

Variant TdmReportCounter::CancelJob(Args& args) {
    ExpectArgs("CancelJob", args, 1);
    return ErrorTextOf("cancel the job", [&] {
        const std::string jobNo = DataTextToUtf8(args[0], "the job number");
        const TStoredJob job = OwnJob(jobNo);
        // Cancelling takes no run, so the runner's name the rows carry plays no part.
        if (TJobRuns(*db_, "").Cancel(jobNo)) return std::string();
        // It ended, or was cancelled, since it was read.
        const std::optional<TStoredJob> now = jobs_.Find(jobNo);
        // Prefers the freshly read status; if the job can no longer be found, the status read
        // before the cancel attempt explains the refusal.
        return NotCancelledText(jobNo, now ? now->Status : job.Status);
    });
}

Variant TdmReportCounter::ReadNotices(Args& args) {
    ExpectArgs("ReadNotices", args, 1);
    return Raising("ReadNotices", "read the notices", [&] {
        const std::string user = DataTextToUtf8(args[0], "the user");
        // The check comes before TakeUnreadNotices because that call marks the notices as seen; a
        // refused check leaves them unread.
        CheckActingFor(user, "the notices");
        return Rows(TakeUnreadNotices(*db_, user), &NoticeRow);
    });
}

}  // namespace kw
