// kwshell: the shell stand-in. Loads a program module, drives its
// controller as the ERP shell does and answers the shell's services from the
// company database; shows the user's unread notices as it starts. With
// --jobs, --open-report or --cancel-job it works on the user's jobs at the
// application server instead (host/ShellJobs.h).
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "host/ShellBackend.h"
#include "host/ShellDesktop.h"
#include "host/ShellJobs.h"
#include "host/ShellRun.h"
#include "host/ShellScript.h"
#include "host/ShellScriptRun.h"
#include "platform/data/SocketConn.h"
#include "platform/os/DynLib.h"

int main(int argc, char** argv) {
    kw::TShellOptions options;
    // The default module path is derived from this executable's file name, before the options can
    // override it.
    options.ModulePath = kw::DefaultModulePath(kw::ExecutableFileName());
    bool headless = false;
    std::string screenshots;

    CLI::App app{
        "kwshell: the ERP shell stand-in. Loads a program module, creates and shows its condition form "
        "with the shell's services (host object, counter, validator, lookup window) answering from the "
        "company database, and ends it. At the start it shows the user's unread notices of finished job "
        "runs. --jobs, --open-report and --cancel-job work on the user's jobs instead of showing a form."};
    // capture_default_str makes the help show the value already set as the default.
    app.add_option("--module", options.ModulePath, "The program module to load")->capture_default_str();
    app.add_option("--user", options.User,
                   "User identifier passed to the form; the jobs and notices shown are this user's")
        ->capture_default_str();
    app.add_option("--company", options.Company, "Company identifier passed to the form")->capture_default_str();
    app.add_option("--database", options.Database, "Database name passed to the form")->capture_default_str();
    app.add_flag("--headless", headless,
                 "Run without a display: show the form, press Esc, end (also the choice when no display is usable)");
    app.add_flag("--trace", options.Trace, "Print every event as EVENT <code> and at the end RESULT <code> <value>");
    app.add_flag("--dump", options.Dump,
                 "Print the shown form and every component it owns as JSON (on a display with what its widgets "
                 "show), then press Esc");
    app.add_option("--screenshot", screenshots,
                   "Save pictures of the shown form (one per option page) in this folder, then press Esc; needs "
                   "the desktop backend");
    std::string secretFile;
    app.add_option("--secret-file", secretFile,
                   "Read the user's secret for a separately started application server from the first line of "
                   "this file (else from the environment variable KWT_SECRET); the in-process server needs none");
    std::string scriptFile;
    app.add_option("--script", scriptFile,
                   "Run the actions of this file (\"-\": standard input) once the form is shown, headless; "
                   "see below");
    bool listJobs = false;
    std::string reportJob;
    std::string cancelJob;
    auto* jobsOption = app.add_flag("--jobs", listJobs,
                                    "List the user's jobs at the application server (job, program, kind, status, "
                                    "next run, last run, its outputs or error), then end");
    auto* reportOption = app.add_option("--open-report", reportJob,
                                        "Open the newest report file of the job's last done run with the report "
                                        "viewer (xdg-open, or the command in KWT_REPORT_VIEWER), then end")
                             ->type_name("JOB");
    auto* cancelOption =
        app.add_option("--cancel-job", cancelJob,
                       "Cancel the job at the application server (its waiting runs and any run after), then end")
            ->type_name("JOB");
    // CLI11 rejects any two of the three job commands given together.
    jobsOption->excludes(reportOption)->excludes(cancelOption);
    reportOption->excludes(cancelOption);
    app.footer(kw::ScriptHelp());
    // On a parse error or --help, CLI11_PARSE returns from main with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);
    // The connections to an application server over the network log on as
    // the shell's user; the secret is passed on and never printed.
    std::string secret;
    // The secret file takes precedence over KWT_SECRET. A missing file, or one without a single
    // line, ends the run with code 2. Without either source, the secret stays empty.
    if (!secretFile.empty()) {
        std::ifstream in(secretFile);
        if (!in || !std::getline(in, secret)) {
            std::cerr << "kwshell: cannot read the secret from " << secretFile << std::endl;
            return 2;
        }
    } else if (const char* fromEnvironment = std::getenv("KWT_SECRET")) {
        secret = fromEnvironment;
    }
    // The logon is set before the job commands because they connect to the application server as
    // this user.
    kw::SetDefaultServerLogon(options.User, secret);
    // Job commands return before any script is loaded or any backend is installed, so they run
    // without a display.
    if (listJobs) return kw::ListJobsCommand(options.User, std::cout, std::cerr);
    // Dereferencing the option tests whether it was given on the command line.
    if (*reportOption) return kw::OpenReportCommand(reportJob, std::cout, std::cerr);
    if (*cancelOption) return kw::CancelJobCommand(cancelJob, std::cout, std::cerr);

    std::unique_ptr<kw::TShellScriptRun> script;
    if (!scriptFile.empty()) {
        try {
            // A script that fails to load ends the run with ShellScriptFailed before any module is
            // touched.
            script = std::make_unique<kw::TShellScriptRun>(kw::LoadScript(scriptFile), std::cout);
        } catch (const kw::EScriptError& e) {
            std::cerr << "kwshell: " << e.what() << std::endl;
            return kw::ShellScriptFailed;
        }
        // A script always forces a headless run, even without --headless.
        headless = true;
        options.Script = script.get();
    }

    // The desktop is tried only when the run is not headless. If it cannot be installed, the
    // headless backend writing to standard error is used instead.
    const bool desktop = !headless && kw::InstallShellDesktop(argc, argv);
    if (!desktop) kw::InstallShellHeadlessBackend(std::cerr);
    // Runs without a desktop, runs taking screenshots and runs dumping the form do not wait for a
    // person. They end by themselves, pressing Esc as the option help describes.
    options.Unattended = !desktop || !screenshots.empty() || options.Dump;
    // The screen reader is set only on a desktop, so a headless --dump has no "shown" entries.
    if (desktop) options.OnScreen = kw::DesktopScreenReader();
    if (!screenshots.empty()) options.OnShown = kw::ScreenshotHook(screenshots, std::cout, std::cerr);
    // script stays alive until RunShell returns, since options.Script holds only its raw pointer.
    return kw::RunShell(options, std::cout, std::cerr);
}
