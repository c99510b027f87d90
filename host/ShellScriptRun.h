// Runs a kwshell script (ShellScript.h) against the shown form, headless:
// keys, typing and clicks go through the class library's input simulation,
// answers through the headless backend's queue of dialog answers. A dialog
// that comes with no answer queued takes the following lines as the user's
// input until it closes.
//
// The first problem ends the script: a component that does not exist or
// cannot take the input, an answer that does not fit the dialog it met, a
// message other than the one expected, a script that ends while a dialog
// waits. Failure() then names the script line; a waiting dialog is
// cancelled so that the run can end.
#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "host/FormDump.h"
#include "host/ShellScript.h"

namespace kw {

class TComponent;
class TCustomForm;
class THostObject;
class TShellHeadlessBackend;

class TShellScriptRun {
public:
    // out: where dump prints; onScreen: what the screen shows, for dumps.
    TShellScriptRun(TShellScript script, std::ostream& out, TOnScreenReader onScreen = {});

    // Whether a line prints on the output (so the trace goes elsewhere).
    bool Dumps() const;
    // Follows the backend's dialogs and the host object's messages for the
    // run; mainForm answers the module's form while it lives.
    void Attach(TShellHeadlessBackend& backend, THostObject& host, std::function<TCustomForm*()> mainForm);
    // Runs the script from its first line, once the form is shown.
    void Run();
    // After the run: an answer no dialog used, or a message expected and
    // never shown, fails the script.
    void Finish();

    bool Failed() const { return !failure_.empty(); }
    // "NAME:LINE: what went wrong"; empty while all is well.
    const std::string& Failure() const { return failure_; }

private:
    bool Done() const { return Failed() || next_ >= script_.Actions.size(); }
    void RunNext();
    void Perform(const TScriptAction& action);
    void QueueAnswer(const TScriptAction& action);
    void Answer(const TScriptAction& action, TCustomForm& form);
    void ModalShown(TCustomForm& form);
    void DriveModal(TCustomForm& form);
    TComponent* Resolve(const std::string& path) const;
    template <class T>
    T& ResolveAs(const std::string& path, const char* kind) const;
    void Fail(int line, const std::string& text);

    TShellScript script_;
    std::ostream& out_;
    TOnScreenReader onScreen_;
    TShellHeadlessBackend* backend_ = nullptr;
    THostObject* host_ = nullptr;
    std::function<TCustomForm*()> mainForm_;
    size_t next_ = 0;
    int lastLine_ = 0;                         // the line that ran last
    std::deque<int> answerLines_;              // the lines of the answers queued, in order
    const TScriptAction* expected_ = nullptr;  // the expect-message line waiting
    std::string failure_;
};

}  // namespace kw
