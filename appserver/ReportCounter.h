// The application server's remote object "ReportCounterS.dmReportCounter":
// condition schemes, job submission, the users' view of their jobs and
// notices, user rights and the scheme provider.
// One object serves one client connection: it keeps that connection's
// provider state and last error, and its own database connection.
//
// Methods (arguments passed by reference; texts are data text, see
// DataText.h):
//   LoadTable([user, program])                  -> empty; the provider
//       "pvdConSave" then delivers that user's schemes of the program
//   InsertConTable([name, user, "YYYYMMDD", program, property list,
//                   value text, replace flag])  -> error text, "" = saved
//   DeleteConTable([name, user, program])       -> error text, "" = deleted
//   ChangeConName([old name, user, program], [new name, user, program])
//                                               -> error text, "" = renamed
//   SQLType()                                   -> the database engine's name
//   GetPower([database, user, program, ""])     -> rights record (UserRights.h)
//   Request(job parameter array)                -> job number, or "ERROR"
//   Request1(job parameter array, computer)     -> job number, or "ERROR"
//   ErrorDescript()                             -> text of the last error
//   UpdateStatus1(job number, messages, moment) -> empty
//   ListJobs([user])                            -> the jobs of the user (without
//       the argument: of the connection's user; "": of every user), newest
//       first, within the bounds of JobViews.h (at most 1,000): rows
//       [job number, program code, program kind, run mode (a number),
//       submitted, job status W/R/D/F/C, planned moment of the waiting run
//       ("" when none waits), state of the last ended run, its end, its
//       error text, its files (array of texts), the job's user]; the last
//       run's entries are "" (files: empty) when no run has ended
//   ListRuns(job number)                        -> the runs of the job, the
//       latest first: rows [run number, planned, started, ended, state,
//       error text, files (array of texts)]
//   CancelJob(job number)                       -> error text, "" = cancelled:
//       its waiting runs are cancelled and none follows; a running run may
//       finish
//   ReadNotices(user)                           -> the user's unread notices,
//       oldest first: rows [moment, job number, text in the user's
//       language]; the notices answered are marked seen in the same
//       transaction
//   AS_GetRecords(provider name[, count[, resume]])
//                                               -> data packet [field names,
//       rows, field kinds, more] (the shape platform/data/ClientDataSet.h
//       reads). With the name only: every record in one packet. With a
//       count: one packet of at most count records (the server's packet
//       size when count <= 0, and never more than fits a frame), from the
//       first record, or after the last packet answered when resume is set;
//       more tells whether records follow.
// A wrong number of arguments, an unknown provider and (for the methods
// without an error-text result) a wrong argument raise EOleError. Texts
// answered to the client name the failing operation and the reason in
// words; statements and the database's file appear only in the server's
// log (appserver/ServerLog.h).
//
// An object bound to a user (by the transport, after that user logged on)
// acts for that user alone: an argument naming another user (the user of a
// scheme key, of LoadTable, GetPower, ListJobs and ReadNotices, of a job's
// header, the owner of the job UpdateStatus1, ListRuns or CancelJob names;
// ListJobs of every user) is refused with an error that says so, unless the
// user is an administrator. An object never bound acts for anyone, but
// ListJobs needs it to name the user.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "appserver/CompanyDb.h"
#include "appserver/JobStore.h"
#include "appserver/SchemeStore.h"
#include "appserver/UserLogon.h"
#include "platform/core/Automation.h"

namespace kw {

inline constexpr const char* ReportCounterClassName = "ReportCounterS.dmReportCounter";
inline constexpr const char* SchemeProviderName = "pvdConSave";

class TdmReportCounter : public DispatchObject, public IUserBound {
public:
    explicit TdmReportCounter(std::unique_ptr<TCompanyDb> db);

    void BindUser(const TBoundUser& user) override;

private:
    Variant LoadTable(Args& args);
    Variant InsertConTable(Args& args);
    Variant DeleteConTable(Args& args);
    Variant ChangeConName(Args& args);
    Variant SQLType(Args& args);
    Variant GetPower(Args& args);
    Variant Request(Args& args);
    Variant Request1(Args& args);
    Variant ErrorDescript(Args& args);
    Variant UpdateStatus1(Args& args);
    Variant GetRecords(Args& args);
    // In ReportCounterJobs.cpp: what users see of their jobs.
    Variant ListJobs(Args& args);
    Variant ListRuns(Args& args);
    Variant CancelJob(Args& args);
    Variant ReadNotices(Args& args);

    // Runs a method whose result is an error text: argument and database
    // errors become that text (and the last error); a database error is told
    // as "cannot <operation>: <reason in words>", its details logged.
    Variant ErrorTextOf(const std::string& operation, const std::function<std::string()>& body);
    // Runs a job submission: any failure answers "ERROR".
    Variant JobNumberOf(const std::function<std::string()>& body);
    // Runs any other method: failures raise EOleError with their text
    // (database errors told as for ErrorTextOf).
    Variant Raising(const std::string& method, const std::string& operation, const std::function<Variant()>& body);
    void ExpectArgs(const std::string& method, const Args& args, size_t count) const;
    // Raises EArgumentError when the bound user may not act for user.
    void CheckActingFor(const std::string& user, const std::string& what) const;
    // The stored job; raises EArgumentError when there is none or the bound
    // user may not act for its owner.
    TStoredJob OwnJob(const std::string& jobNo);

    std::unique_ptr<TCompanyDb> db_;
    TSchemeStore schemes_;
    TJobStore jobs_;
    bool providerLoaded_ = false;
    std::string providerUser_;
    std::string providerProgram_;
    // Where the next packet starts: after this scheme name, when more follow.
    std::string providerAfter_;
    bool providerMore_ = false;
    std::string lastError_;
    std::optional<TBoundUser> bound_;
};

}  // namespace kw
