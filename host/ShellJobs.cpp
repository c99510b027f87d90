/*
 * Job commands run against the application server. ServerCommand first checks the installation,
 * then opens a TShellServer and turns its errors into exit codes, while each command's body calls
 * one server method. Listing maps each 13-entry job row into a TJobView for the table. Opening a
 * report takes the first run marked "D" from ListRuns, then the newest of its files that exists
 * locally. Cancelling treats any non-empty answer text as a refusal.
 */
#include "host/ShellJobs.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "host/JobTable.h"
#include "host/ShellData.h"
#include "host/ShellRun.h"
#include "host/ShellServer.h"
#include "platform/core/CodePage.h"
#include "services/ReportViewer.h"

namespace kw {

namespace {

// The number of entries per row of ListJobs and ListRuns, passed to CallRows with each call.
constexpr size_t JobRowEntries = 13;
constexpr size_t RunRowEntries = 7;

// Job numbers and user names go to the server as wide strings converted from UTF-8.
Variant TextArg(const std::string& utf8) { return Variant(Utf8ToWide(utf8)); }

// Runs a command against the server; a missing installation or a server
// that cannot be reached or refuses is told on err.
int ServerCommand(std::ostream& err, const std::function<int(TShellServer&)>& body) {
    if (!InstallationFound(err)) return ShellNoInstallation;
    try {
        // The server object lives only for the body's call, and errors raised while constructing
        // it are caught too, since construction is inside the try.
        TShellServer server;
        return body(server);
    } catch (const EShellServerError& e) {
        err << "kwshell: " << e.what() << std::endl;
        return ShellServerError;
    }
}

struct TDoneRun {
    int RunNo = 0;
    std::vector<std::string> Files;
};

// The last done run among the runs the server listed (the latest first).
std::optional<TDoneRun> LastDoneRun(TShellServer& server, const std::string& jobNo) {
    // Takes the first listed run whose entry 4 is "D", so with the server's order this is the most
    // recent done run; entry 0 gives its number and entry 6 its files.
    for (const Variant& run : server.CallRows("ListRuns", {TextArg(jobNo)}, RunRowEntries))
        if (AnswerText(run, 4) == "D") return TDoneRun{run[run.low()].toInt(), AnswerTexts(run, 6)};
    return std::nullopt;
}

// The file written last among those that are on this computer; "" when none is.
std::string NewestFile(const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    std::string newest;
    fs::file_time_type newestTime;
    for (const std::string& file : files) {
        std::error_code error;
        // Missing or unreadable files set error and are skipped instead of throwing, and
        // is_regular_file also skips directories.
        const fs::file_time_type written = fs::last_write_time(file, error);
        if (error || !fs::is_regular_file(file, error)) continue;
        // newest.empty() marks "no candidate yet", since newestTime starts default-constructed and
        // cannot be compared meaningfully.
        if (newest.empty() || written > newestTime) {
            newest = file;
            newestTime = written;
        }
    }
    return newest;
}

}  // namespace

int ListJobsCommand(const std::string& user, std::ostream& out, std::ostream& err) {
    return ServerCommand(err, [&](TShellServer& server) {
        std::vector<TJobView> jobs;
        for (const Variant& row : server.CallRows("ListJobs", {TextArg(user)}, JobRowEntries))
            jobs.push_back({AnswerText(row, 0), AnswerText(row, 1), AnswerText(row, 2), row[row.low() + 3].toInt(),
                            AnswerText(row, 4), AnswerText(row, 5), AnswerText(row, 6), AnswerText(row, 7),
                            AnswerText(row, 8), AnswerText(row, 9), AnswerTexts(row, 10), AnswerText(row, 11),
                            row[row.low() + 12].toBool()});
        if (jobs.empty())
            out << user << " has no jobs" << std::endl;
        else
            out << JobTableText(jobs) << std::flush;
        return static_cast<int>(ShellOk);
    });
}

int OpenReportCommand(const std::string& jobNo, std::ostream& out, std::ostream& err) {
    return ServerCommand(err, [&](TShellServer& server) {
        const std::optional<TDoneRun> run = LastDoneRun(server, jobNo);
        if (!run) {
            err << "kwshell: job " << jobNo << " has no done run, so there is no report to open" << std::endl;
            return static_cast<int>(ShellNoReport);
        }
        const std::string where = "job " + jobNo + " run " + std::to_string(run->RunNo);
        if (run->Files.empty()) {
            err << "kwshell: " << where << " wrote no report file" << std::endl;
            return static_cast<int>(ShellNoReport);
        }
        const std::string file = NewestFile(run->Files);
        if (file.empty()) {
            err << "kwshell: the report files of " << where << " are not on this computer:";
            for (const std::string& missing : run->Files) err << " " << missing;
            err << std::endl;
            return static_cast<int>(ShellNoReport);
        }
        if (!OpenReportFile(file)) {
            err << "kwshell: the report viewer did not open " << file << std::endl;
            return static_cast<int>(ShellNoReport);
        }
        out << "opened " << file << std::endl;
        return static_cast<int>(ShellOk);
    });
}

int CancelJobCommand(const std::string& jobNo, std::ostream& out, std::ostream& err) {
    return ServerCommand(err, [&](TShellServer& server) {
        // The answer is read in code page GBK, not the DBCodePage setting, and an empty text means
        // the job was cancelled.
        const std::string refused = DataTextUtf8(server.Call("CancelJob", {TextArg(jobNo)}), CP_GBK);
        if (!refused.empty()) {
            err << "kwshell: cannot cancel job " << jobNo << ": " << refused << std::endl;
            return static_cast<int>(ShellServerError);
        }
        out << "job " << jobNo << " cancelled" << std::endl;
        return static_cast<int>(ShellOk);
    });
}

}  // namespace kw
