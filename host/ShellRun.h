// What the shell does with a program module: load it, obtain its
// controller, hand it the host object and the event callback, create the
// condition form with [user, company, database, window, extra], show it,
// end it and read the result after the form's destruction event.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "host/FormDump.h"

namespace kw {

class TCustomForm;
class TShellScriptRun;

struct TShellOptions {
    std::string ModulePath;
    std::string User = "DS";
    std::string Company = "DEMO";
    std::string Database = "DEMO";
    // "EVENT <code>" per event, "RESULT <code> <value>" at the end; on the
    // error stream when the dump has the output stream.
    bool Trace = false;
    bool Dump = false;  // the shown form as JSON (FormDump.h), alone on the output stream
    // After the first show, press Esc on the form; otherwise the run lasts
    // until the user closes the form (on a display).
    bool Unattended = true;
    // What the screen shows of a component, for the dump (none headless).
    TOnScreenReader OnScreen;
    // Called once the form is shown, after the dump.
    std::function<void(TCustomForm&)> OnShown;
    // Run once the form is shown (after OnShown), on the headless shell
    // backend; its failure makes the run's exit ShellScriptFailed.
    TShellScriptRun* Script = nullptr;
};

// Exit codes of a shell run.
enum TShellExit : int {
    ShellOk = 0,
    ShellFormRefused = 1,     // CreateForm answered other than 0
    ShellModuleError = 2,     // the module cannot be loaded or has no GetController
    ShellContractError = 3,   // GetController or CreateForm raised
    ShellDatabaseError = 4,   // the company database cannot be opened
    ShellNoInstallation = 5,  // no sound registry file naming an installation
    ShellScriptFailed = 6,    // the script cannot be read, or an action of it failed
    ShellServerError = 7,     // the application server cannot be reached, or refused the logon or the request
    ShellNoReport = 8,        // the job has no report file here to open, or the viewer did not open it
};

// True when the registry names an installation; otherwise tells err what is
// wrong and where it looked.
bool InstallationFound(std::ostream& err);

// One run on the backend in force. out receives the dump, or else the trace;
// err what went wrong.
int RunShell(const TShellOptions& options, std::ostream& out, std::ostream& err);

// The module next to a program in build/bin: build/lib/KTXR58C.so.
std::string DefaultModulePath(const std::string& executable);

}  // namespace kw
