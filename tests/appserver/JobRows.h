// Jobs, runs and notices written straight into a company database as the
// server and its job runner leave them, for the tests of what users see of
// their jobs (no runner has to run them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "appserver/CompanyDb.h"

namespace kw::testing {

struct TJobRow {
    std::string JobNo;
    std::string User = "ZHANGWEI";
    std::string Status = "W";
    std::string Kind = "R";
    int RunMode = 0;
    std::string Origin = "Q";  // L: registered by a report made at the desk
};

struct TRunRow {
    int RunNo = 1;
    std::string State = "W";
    std::string Planned = "2024-01-15 08:00:00.000";
    // Braced so that a row may name only what it needs.
    std::string Started{};
    std::string Ended{};
    std::string Error{};
    std::vector<std::string> Files{};
};

inline void InsertJob(TCompanyDb& db, const TJobRow& job) {
    db.Execute(
        "INSERT INTO JOBS (JOBNO, SUBMITTED, COMPANY, USERID, PROGRAMME, PROGKIND, RUNMODE, ORIGIN, STATUS, PARAMS) "
        "VALUES (?, '2024-01-15 07:59:00.000', 'DEMO', ?, 'KTXR58', ?, ?, ?, ?, ?)",
        {job.JobNo, job.User, job.Kind, static_cast<int64_t>(job.RunMode), job.Origin, job.Status, DbBlob{"\xc0"}});
}

// The files are stored one per line.
inline void InsertRun(TCompanyDb& db, const std::string& jobNo, const TRunRow& run) {
    std::string files;
    for (const std::string& file : run.Files) files += (files.empty() ? "" : "\n") + file;
    db.Execute(
        "INSERT INTO JOBRUNS (JOBNO, RUNNO, SLOT, QUEUED, PLANNED, STATE, STARTED, ENDED, ERROR, FILES) "
        "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)",
        {jobNo, static_cast<int64_t>(run.RunNo), static_cast<int64_t>(run.RunNo - 1), run.Planned, run.State,
         run.Started, run.Ended, run.Error, files});
}

// A notice of the runner's catalogue message 000101: "I" a run that was
// done, "E" one that failed with detail.
inline void InsertNotice(TCompanyDb& db, const std::string& user, const std::string& jobNo, const std::string& type,
                         const std::string& detail = "") {
    db.Execute(
        "INSERT INTO USERNOTICES (USERID, SEQ, CREATED, JOBNO, MSG_TYPE, MSG_ID, DETAIL) VALUES "
        "(?, (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM USERNOTICES WHERE USERID = ?), '2024-01-15 08:01:02.345', ?, ?, "
        "'000101', ?)",
        {user, user, jobNo, type, detail});
}

}  // namespace kw::testing
