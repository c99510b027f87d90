/*
 * Runs a parsed script against the live forms. Run takes one action at a time through RunNext and
 * Perform until the script ends or fails. When a modal dialog opens with no answer queued, the
 * backend calls DriveModal, which keeps taking lines from inside that dialog's loop. Answer lines
 * become backend callbacks tracked in answerLines_, and an expect-message line waits in expected_
 * until ModalShown compares it with the message the host object last asked for. Fail keeps only
 * the first problem, and Finish reports what was left over and unhooks the backend.
 */
#include "host/ShellScriptRun.h"

#include <algorithm>

#include "host/DatePickerDialog.h"
#include "host/HostObject.h"
#include "host/LookupDialog.h"
#include "host/ShellBackend.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScreenText.h"
#include "services/PropAccess.h"

namespace kw {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A message code as written or asked for: "E;000005" (type in upper case,
// no trailing ";").
std::string NormalCode(const std::string& code) {
    // Example: " e;000005;; " is trimmed, loses both trailing semicolons and is upper-cased to
    // "E;000005", so script text and asked codes compare equal.
    std::string text = Trim(code);
    while (!text.empty() && text.back() == ';') text.pop_back();
    return UpperCase(text);
}

}  // namespace

TShellScriptRun::TShellScriptRun(TShellScript script, std::ostream& out, TOnScreenReader onScreen)
    : script_(std::move(script)), out_(out), onScreen_(std::move(onScreen)) {}

bool TShellScriptRun::Dumps() const {
    return std::any_of(script_.Actions.begin(), script_.Actions.end(),
                       [](const TScriptAction& action) { return action.Verb == TScriptVerb::Dump; });
}

// Must come before Run, because RunNext dereferences host_ and QueueAnswer dereferences backend_.
// Both callbacks capture this, which is why Finish clears them again.
void TShellScriptRun::Attach(TShellHeadlessBackend& backend, THostObject& host,
                             std::function<TCustomForm*()> mainForm) {
    backend_ = &backend;
    host_ = &host;
    mainForm_ = std::move(mainForm);
    backend.OnModalShown = [this](TCustomForm& form) { ModalShown(form); };
    backend.OnUnanswered = [this](TCustomForm& form) { DriveModal(form); };
}

void TShellScriptRun::Run() {
    while (!Done()) RunNext();
}

// Fail keeps only the first failure, so an earlier problem wins over these two. An unused answer
// is reported before a missed message.
void TShellScriptRun::Finish() {
    if (!answerLines_.empty()) Fail(answerLines_.front(), "no dialog came for this answer");
    if (expected_) Fail(expected_->Line, "the message " + expected_->Text + " was never shown");
    if (!backend_) return;
    // Drops answers still queued, whose callbacks hold this and references into script_.
    backend_->ClearAnswers();
    backend_->OnModalShown = nullptr;
    backend_->OnUnanswered = nullptr;
}

void TShellScriptRun::RunNext() {
    // next_ moves on before Perform, so a DriveModal started inside this action continues with the
    // following line instead of repeating this one.
    const TScriptAction& action = script_.Actions[next_++];
    lastLine_ = action.Line;
    // Discards any earlier asked message, so ModalShown judges only a message shown during this
    // action.
    host_->TakeAskedMessage();  // a message dialog belongs to the action that shows it
    try {
        Perform(action);
    } catch (const EScriptError& e) {
        // Only EScriptError becomes a script failure; any other exception leaves RunNext.
        Fail(action.Line, e.what());
    }
}

void TShellScriptRun::Perform(const TScriptAction& action) {
    switch (action.Verb) {
        case TScriptVerb::Focus: {
            auto& control = ResolveAs<TWinControl>(action.Text, "a control that takes the focus");
            if (!control.CanFocus())
                throw EScriptError(Quoted(action.Text) + " cannot take the focus (hidden or disabled)");
            control.SetFocus();
            break;
        }
        case TScriptVerb::Type: {
            TWinControl* target = KeyTarget();
            if (!target) throw EScriptError("no form is active to type into");
            // The script holds UTF-8; the text is converted to the code page of the control that
            // receives the keys.
            TypeText(Utf8ToCodePage(action.Text, ControlTextCodePage(*target)));
            break;
        }
        case TScriptVerb::Key:
            if (!KeyTarget()) throw EScriptError("no form is active to press a key on");
            PressKey(action.Key, action.Shift);
            break;
        case TScriptVerb::Click:
            if (!ClickControl(ResolveAs<TControl>(action.Text, "a control")))
                throw EScriptError(Quoted(action.Text) + " cannot be clicked (hidden, disabled or behind a dialog)");
            break;
        case TScriptVerb::Page: {
            auto& sheet = ResolveAs<TTabSheet>(action.Text, "a tab sheet");
            if (!sheet.PageControl() || sheet.TabIndex() < 0) throw EScriptError(Quoted(action.Text) + " has no tab");
            sheet.PageControl()->ChangePageByUser(&sheet);  // the form may refuse, as it may a person
            break;
        }
        case TScriptVerb::Answer: QueueAnswer(action); break;
        case TScriptVerb::Dump: {
            // With no active form, dump falls back to the module's main form.
            TCustomForm* form = Screen()->ActiveForm() ? Screen()->ActiveForm() : mainForm_();
            if (!form) throw EScriptError("no form is shown to dump");
            out_ << DumpFormJson(*form, onScreen_) << std::flush;
            break;
        }
        case TScriptVerb::ExpectMessage:
            // Only one expectation may wait at a time; a second expect-message before the first is
            // met fails.
            if (expected_)
                throw EScriptError("the message expected on line " + std::to_string(expected_->Line) +
                                   " has not been shown yet");
            // Points into script_.Actions, which this class never resizes, so the pointer stays
            // valid for the run.
            expected_ = &action;
            break;
    }
}

void TShellScriptRun::QueueAnswer(const TScriptAction& action) {
    // The callback pops the front when a dialog uses an answer, so the front is the oldest answer
    // still unused, which Finish names.
    answerLines_.push_back(action.Line);
    backend_->AnswerWith([this, &action](TCustomForm& form) {
        answerLines_.pop_front();
        Answer(action, form);
    });
}

void TShellScriptRun::Answer(const TScriptAction& action, TCustomForm& form) {
    bool taken = false;
    std::string problem;
    switch (action.Answer) {
        case TScriptAnswer::Rows:
            if (auto* lookup = dynamic_cast<TfrmShellLookup*>(&form)) {
                // problem is filled even when rows are taken; it is shown only when the answer did
                // not close the dialog.
                taken = lookup->TakeShownRows(action.Rows);
                problem = "the lookup window shows " + std::to_string(lookup->ShownRows()) + " rows" +
                          (lookup->MultiSelect() ? "" : " and takes one");
            } else {
                problem = "a lookup window was expected";
            }
            break;
        case TScriptAnswer::Day:
            if (auto* picker = dynamic_cast<TfrmShellInputDay*>(&form))
                taken = picker->TakeDay(action.Text);
            else
                problem = "a date picker was expected";
            break;
        case TScriptAnswer::Cancel: {
            // The dialog's own cancel button when it has one, so its handler runs.
            auto* button =
                form.Find<TControl>("Cancel") ? form.Find<TControl>("Cancel") : form.Find<TControl>("btnCancel");
            if (button) ClickControl(*button);
            // Forced to mrCancel when there is no cancel button or its click left the dialog open,
            // so Cancel always counts as taken.
            if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
            taken = true;
            break;
        }
        case TScriptAnswer::Button:
            // A message dialog names its buttons "Yes", "OK", ...; the shell's
            // dialogs "btnOk", "btnCancel".
            if (auto* button = form.Find<TControl>(action.Text) ? form.Find<TControl>(action.Text)
                                                                : form.Find<TControl>("btn" + action.Text))
                taken = ClickControl(*button);
            else
                problem = "it has no button " + Quoted(action.Text);
            break;
    }
    // An answer succeeds only when it was taken and the dialog's modal result is set.
    if (taken && form.ModalResult() != mrNone) return;
    Fail(action.Line, "the answer does not fit the dialog " + DialogDescription(form) +
                          (problem.empty() ? ": it stays open" : ": " + problem));
    // Cancelled after a failure so that the dialog's modal loop can end.
    form.SetModalResult(mrCancel);
}

void TShellScriptRun::ModalShown(TCustomForm& form) {
    // The asked message is taken on every modal dialog, even with nothing expected, so a stale
    // code cannot match a later dialog. A dialog with no message text leaves the expectation
    // waiting.
    const std::string asked = NormalCode(host_->TakeAskedMessage());
    if (!expected_ || MessageDialogText(form).empty()) return;
    const TScriptAction& expected = *expected_;
    expected_ = nullptr;
    if (asked != NormalCode(expected.Text))
        Fail(expected.Line, "expected the message " + expected.Text + ", but the dialog shown was " +
                                (asked.empty() ? "no catalogue message" : asked) + ": " + DialogDescription(form));
}

void TShellScriptRun::DriveModal(TCustomForm& form) {
    // The line that ran last before the dialog opened, named if the script ends while the dialog
    // waits.
    const int opener = lastLine_;
    const std::string dialog = DialogDescription(form);
    for (;;) {
        Application()->ProcessMessages();
        // Lines run inside the dialog's loop while it stays open, each after pending messages are
        // processed.
        if (form.ModalResult() == mrNone && !Done()) {
            RunNext();
            continue;
        }
        if (form.ModalResult() == mrNone) {
            if (!Failed()) Fail(opener, "the script ended while the dialog " + dialog + " waits for an answer");
            form.SetModalResult(mrCancel);
        }
        // A form that refuses to close after a failure is left to its modal run's end.
        if (form.ModalLoopDone() || Failed()) return;
    }
}

TComponent* TShellScriptRun::Resolve(const std::string& path) const {
    // The active form is tried first, then the main form; the first root on which the whole path
    // resolves wins. Example "pnl.edtName": "pnl" is looked up as an owned component or else as an
    // object property, then "edtName" on that result.
    for (TComponent* root : {static_cast<TComponent*>(Screen()->ActiveForm()), static_cast<TComponent*>(mainForm_())}) {
        TComponent* current = root;
        // start may equal path.size() so that the last part after the final dot is still looked
        // up.
        for (size_t start = 0; current && start <= path.size();) {
            const size_t dot = std::min(path.find('.', start), path.size());
            const std::string part = path.substr(start, dot - start);
            TComponent* next = current->FindComponent(part);
            current = next ? next : dynamic_cast<TComponent*>(GetObjectProperty(current, part));
            start = dot + 1;
        }
        if (current) return current;
    }
    return nullptr;
}

template <class T>
T& TShellScriptRun::ResolveAs(const std::string& path, const char* kind) const {
    TComponent* component = Resolve(path);
    if (!component) throw EScriptError("no component " + Quoted(path) + " on the form");
    auto* wanted = dynamic_cast<T*>(component);
    if (!wanted) throw EScriptError(Quoted(path) + " is a " + component->ClassName() + ", not " + kind);
    return *wanted;
}

void TShellScriptRun::Fail(int line, const std::string& text) {
    // Only the first failure is kept, as "NAME:LINE: text".
    if (!Failed()) failure_ = script_.Name + ":" + std::to_string(line) + ": " + text;
}

}  // namespace kw
