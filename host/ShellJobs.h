// kwshell's job commands, each for the shell's user at the application
// server the forms use (ShellServer.h):
//   --jobs             lists the user's jobs as a table (JobTable.h);
//   --open-report JOB  opens the newest report file of the job's last done
//                      run with the report viewer (services/ReportViewer.h);
//   --cancel-job JOB   cancels the job: its waiting runs, and any run after.
// Each prints what it did on out and answers ShellOk, or prints a clear
// error on err and answers another exit code of ShellRun.h.
#pragma once

#include <ostream>
#include <string>

namespace kw {

int ListJobsCommand(const std::string& user, std::ostream& out, std::ostream& err);
int OpenReportCommand(const std::string& jobNo, std::ostream& out, std::ostream& err);
int CancelJobCommand(const std::string& jobNo, std::ostream& out, std::ostream& err);

}  // namespace kw
