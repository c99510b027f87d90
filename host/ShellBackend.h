// How kwshell shows forms: the headless backend, where a dialog nobody
// queued an answer for is closed with Esc and reported, so that unattended
// runs never wait for input. A script (ShellScriptRun.h) follows every
// dialog and answers the unanswered ones itself.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "platform/headless/HeadlessBackend.h"

namespace kw {

class TShellHeadlessBackend : public THeadlessBackend {
public:
    // report: where unanswered dialogs are told ("DIALOG <caption>: <text>").
    explicit TShellHeadlessBackend(std::ostream& report) : report_(report) {}
    void RunModal(TCustomForm& form) override;

    // Called for every modal run before it is answered.
    std::function<void(TCustomForm&)> OnModalShown;
    // Runs a modal form nobody queued an answer for, in place of Esc.
    std::function<void(TCustomForm&)> OnUnanswered;

private:
    std::ostream& report_;
};

// Installs the headless shell backend for the process.
void InstallShellHeadlessBackend(std::ostream& report);

// A dialog as a person reads it: "<caption>", and ": <message>" for a
// message dialog (UTF-8).
std::string DialogDescription(TCustomForm& form);

}  // namespace kw
