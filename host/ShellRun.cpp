/*
 * Drives one shell run in a fixed order: check the installation, load the module and keep it
 * loaded, and open the company database. It then prints unread notices, obtains the controller,
 * and wires it to a THostObject and ShellEvent. Finally it creates the form with five parameters,
 * then shows, dumps, scripts, waits for and ends it. TShellState is shared with ShellEvent through
 * the callback's data pointer, so the form's result is captured at its destruction event. Each
 * failure maps to one TShellExit code.
 */
#include "host/ShellRun.h"

#include <chrono>
#include <thread>

#include "host/FormDump.h"
#include "host/HostObject.h"
#include "host/ShellBackend.h"
#include "host/ShellNotices.h"
#include "host/ShellScriptRun.h"
#include "module/DLLBaseCtrller.h"
#include "platform/os/DynLib.h"
#include "platform/os/FilePaths.h"
#include "platform/os/Registry.h"
#include "services/BatonRegistry.h"
#include "platform/ui/Forms.h"
#include "platform/ui/InputSim.h"

namespace kw {

namespace {

// State shared with ShellEvent; it lives on RunShell's stack, so it must outlive the controller
// that holds its address.
struct TShellState {
    TDLLBaseController* Controller = nullptr;
    std::ostream* Out = nullptr;
    bool Trace = false;
    bool Destroyed = false;
    int32_t ResultCode = 0;
    Variant ResultValue;
};

void ShellEvent(void* data, int32_t code, TObject*) {
    auto& state = *static_cast<TShellState*>(data);
    if (state.Trace) *state.Out << "EVENT " << code << std::endl;
    if (code == EV_FORM_DESTROYED) {
        state.Destroyed = true;
        // The trace prefers these copies over the controller's fields whenever this event came.
        state.ResultCode = state.Controller->ResultCode;
        state.ResultValue = state.Controller->ResultValue;
    }
}

// The module stays loaded for the rest of the process: the classes it
// registered with the platform live as long as the platform's registries.
TGetControllerFunc LoadModule(const std::string& path, std::ostream& err) {
    DynLib module;
    if (!module.Load(path)) {
        err << "kwshell: cannot load the module " << path << ": " << module.ErrorText() << std::endl;
        return nullptr;
    }
    auto getController = reinterpret_cast<TGetControllerFunc>(module.Export("GetController"));
    if (!getController) {
        err << "kwshell: the module " << path << " has no GetController: " << module.ErrorText() << std::endl;
        return nullptr;
    }
    module.Release();
    return getController;
}

// Gives the form time to close itself, then frees it if it did not.
void EndForm(TDLLBaseController& controller) {
    // Messages are processed before and after, so a close the form posted itself is handled first
    // and a forced free is carried through.
    Application()->ProcessMessages();
    if (!controller.IsFormFreed()) controller.FreeForm();
    Application()->ProcessMessages();
}

void WaitWhileShown(TDLLBaseController& controller, bool unattended) {
    if (unattended) {
        // Unattended runs press Esc once and return without waiting; EndForm frees the form if Esc
        // did not close it.
        PressKey(VK_ESCAPE);
        return;
    }
    while (!controller.IsFormFreed()) {
        Backend().ProcessEvents();
        Application()->ProcessMessages();
        // Polls every 10 ms until the form is freed, pumping both the backend's and the
        // application's events.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The result value as the trace prints it.
std::string ResultText(const TShellData& data, const Variant& value) {
    try {
        return data.Utf8Of(value);
    } catch (const EVariantError&) {
        return std::string("(") + value.typeName() + ")";
    }
}

}  // namespace

std::string DefaultModulePath(const std::string& executable) {
    // Goes two levels up from the executable: for build/bin/kwshell, ExtractFilePath gives
    // build/bin/, and dropping the delimiter and extracting again gives build/, hence
    // build/lib/KTXR58C.so.
    return ExtractFilePath(ExcludeTrailingPathDelimiter(ExtractFilePath(executable))) + "lib/KTXR58C.so";
}

// The installation the module and the shell read their settings from.
bool InstallationFound(std::ostream& err) {
    std::string problem = RegistryFileProblem();
    // A readable registry file that lacks the installation's key counts as a problem too.
    if (problem.empty() && !RegistryKeyExists(BatonRegistryKey))
        problem = "the registry file " + RegistryFileName() + " has no key HKEY_LOCAL_MACHINE\\" + BatonRegistryKey;
    if (problem.empty()) return true;
    err << "kwshell: no installation found: " << problem << ".\n"
        << "Set KWT_REGISTRY to the registry file of an installation; ./run lays out a demo installation"
           " under build/demo."
        << std::endl;
    return false;
}

int RunShell(const TShellOptions& options, std::ostream& out, std::ostream& err) {
    if (!InstallationFound(err)) return ShellNoInstallation;
    TGetControllerFunc getController = LoadModule(options.ModulePath, err);
    if (!getController) return ShellModuleError;

    std::shared_ptr<TShellData> data;
    try {
        data = TShellData::OpenDefault();
    } catch (const std::exception& e) {
        err << "kwshell: cannot open the company database " << LoggedDbLocation(CompanyDbPath()) << ": " << e.what()
            << std::endl;
        return ShellDatabaseError;
    }

    // Scripts need the headless shell backend, and its presence also decides below whether notices
    // go to a box.
    auto* scriptBackend = dynamic_cast<TShellHeadlessBackend*>(&Backend());
    if (options.Script && !scriptBackend) {
        err << "kwshell: a script runs only without a display (--headless)" << std::endl;
        return ShellScriptFailed;
    }

    TShellState state;
    // When the dump or a dumping script owns out, the trace and printed notices move to err so the
    // JSON stays alone.
    state.Out = options.Dump || (options.Script && options.Script->Dumps()) ? &err : &out;
    state.Trace = options.Trace;
    // A box would hold up a run nobody attends; there they are printed.
    ShowUnreadNotices(options.User, !scriptBackend && !options.Unattended, *state.Out);
    try {
        state.Controller = getController();
    } catch (const std::exception& e) {
        err << "kwshell: GetController failed: " << e.what() << std::endl;
        return ShellContractError;
    }
    // The controller is owned from here, so every later return frees it.
    std::unique_ptr<TDLLBaseController> controller(state.Controller);
    auto host = std::make_shared<THostObject>(data);
    controller->HostObject = Variant(AutoRef(host));
    controller->OnEvent = {&ShellEvent, &state};

    const Variant params = Variant::ArrayOf(
        {Variant(options.User), Variant(options.Company), Variant(options.Database), Variant(0), Variant("")});
    int32_t created = -1;
    try {
        created = controller->CreateForm(params);
    } catch (const std::exception& e) {
        err << "kwshell: CreateForm failed: " << e.what() << std::endl;
        return ShellContractError;
    }
    Application()->ProcessMessages();  // a refusing form closes itself
    // A refused form is still ended and traced before ShellFormRefused is returned.
    if (created != 0) {
        err << "kwshell: the form did not initialise (CreateForm answered " << created << ")" << std::endl;
    } else if (!controller->IsFormFreed()) {
        controller->SetVisible(-1);
        Application()->ProcessMessages();
        // The form is found through the controller's window handle; it may already have freed
        // itself during SetVisible's messages.
        auto* form = controller->IsFormFreed() ? nullptr
                                               : dynamic_cast<TCustomForm*>(FindControl(controller->GetWindowHandle()));
        if (form && options.Dump) out << DumpFormJson(*form, options.OnScreen);
        if (form && options.OnShown) options.OnShown(*form);
        if (form && options.Script) {
            TDLLBaseController& shown = *controller;
            // The script looks the form up again on each call, so it sees nullptr once the form
            // has been freed.
            options.Script->Attach(*scriptBackend, *host, [&shown] {
                return shown.IsFormFreed() ? nullptr : dynamic_cast<TCustomForm*>(FindControl(shown.GetWindowHandle()));
            });
            options.Script->Run();
            Application()->ProcessMessages();  // a form the script closed is freed by a posted message
        }
        if (!controller->IsFormFreed()) WaitWhileShown(*controller, options.Unattended);
    }
    EndForm(*controller);
    if (options.Script) options.Script->Finish();

    if (options.Trace) {
        const int32_t code = state.Destroyed ? state.ResultCode : controller->ResultCode;
        const Variant& value = state.Destroyed ? state.ResultValue : controller->ResultValue;
        *state.Out << "RESULT " << code << " " << ResultText(*data, value) << std::endl;
    }
    controller.reset();
    Application()->ProcessMessages();
    if (created != 0) return ShellFormRefused;
    if (options.Script && options.Script->Failed()) {
        err << "kwshell: " << options.Script->Failure() << std::endl;
        return ShellScriptFailed;
    }
    return ShellOk;
}

}  // namespace kw
