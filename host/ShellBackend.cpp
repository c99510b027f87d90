/*
 * Describes dialogs as text and runs modal forms without a screen: a queued answer is used when
 * one is pending, then the OnUnanswered hook, and otherwise the dialog is reported and closed with
 * Esc, or cancelled if Esc does not end it.
 */
#include "host/ShellBackend.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/ScreenText.h"

namespace kw {

std::string DialogDescription(TCustomForm& form) {
    std::string text = MessageDialogText(form);
    if (auto label = dynamic_cast<TControl*>(form.FindComponent("Message")); label && !text.empty())
        text = ControlTextUtf8(*label, text);
    return "\"" + WindowTitleUtf8(form) + "\"" + (text.empty() ? "" : ": " + text);
}

void TShellHeadlessBackend::RunModal(TCustomForm& form) {
    if (OnModalShown) OnModalShown(form);
    if (PendingAnswers() > 0) {
        THeadlessBackend::RunModal(form);
        return;
    }
    if (OnUnanswered) {
        OnUnanswered(form);
        return;
    }
    report_ << "DIALOG " << DialogDescription(form) << " -> Esc" << std::endl;
    Application()->ProcessMessages();
    // Handling messages may already end the modal loop. Esc goes only to a focused control on this
    // form, because a key sent to another window would not close it. If neither ends the loop,
    // mrCancel does.
    if (form.ModalLoopDone()) return;
    if (KeyTarget() && GetParentForm(KeyTarget()) == &form) PressKey(VK_ESCAPE);
    Application()->ProcessMessages();
    if (!form.ModalLoopDone()) form.SetModalResult(mrCancel);
}

void InstallShellHeadlessBackend(std::ostream& report) { SetBackend(std::make_unique<TShellHeadlessBackend>(report)); }

}  // namespace kw
