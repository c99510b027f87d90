// kwshell: the shell stand-in. Loads a program module, drives its
// controller as the ERP shell does and answers the shell's services from the
// company database.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "host/ShellBackend.h"
#include "host/ShellDesktop.h"
#include "host/ShellRun.h"
#include "platform/data/SocketConn.h"
#include "host/ShellScript.h"
#include "host/ShellScriptRun.h"
#include "platform/os/DynLib.h"

int main(int argc, char** argv) {
    kw::TShellOptions options;
    options.ModulePath = kw::DefaultModulePath(kw::ExecutableFileName());
    bool headless = false;
    std::string screenshots;

    CLI::App app{
        "kwshell: the ERP shell stand-in. Loads a program module, creates and shows its condition form "
        "with the shell's services (host object, counter, validator, lookup window) answering from the "
        "company database, and ends it."};
    app.add_option("--module", options.ModulePath, "The program module to load")->capture_default_str();
    app.add_option("--user", options.User, "User identifier passed to the form")->capture_default_str();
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
    app.footer(kw::ScriptHelp());
    CLI11_PARSE(app, argc, argv);
    // The connections to an application server over the network log on as
    // the shell's user; the secret is passed on and never printed.
    std::string secret;
    if (!secretFile.empty()) {
        std::ifstream in(secretFile);
        if (!in || !std::getline(in, secret)) {
            std::cerr << "kwshell: cannot read the secret from " << secretFile << std::endl;
            return 2;
        }
    } else if (const char* fromEnvironment = std::getenv("KWT_SECRET")) {
        secret = fromEnvironment;
    }
    kw::SetDefaultServerLogon(options.User, secret);

    std::unique_ptr<kw::TShellScriptRun> script;
    if (!scriptFile.empty()) {
        try {
            script = std::make_unique<kw::TShellScriptRun>(kw::LoadScript(scriptFile), std::cout);
        } catch (const kw::EScriptError& e) {
            std::cerr << "kwshell: " << e.what() << std::endl;
            return kw::ShellScriptFailed;
        }
        headless = true;
        options.Script = script.get();
    }

    const bool desktop = !headless && kw::InstallShellDesktop(argc, argv);
    if (!desktop) kw::InstallShellHeadlessBackend(std::cerr);
    options.Unattended = !desktop || !screenshots.empty() || options.Dump;
    if (desktop) options.OnScreen = kw::DesktopScreenReader();
    if (!screenshots.empty()) options.OnShown = kw::ScreenshotHook(screenshots, std::cout, std::cerr);
    return kw::RunShell(options, std::cout, std::cerr);
}
