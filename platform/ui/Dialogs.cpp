/*
 * Builds message dialogs in code as TMessageForm instances: an optional icon label, a message
 * label sized from measuring each line, and a centred row of buttons. MessageDlg and ShowMessage
 * run the dialog modally and free it. MessageDialogText reads the message back from any
 * TMessageForm through its component named "Message".
 */
#include "platform/ui/Dialogs.h"

#include <algorithm>

#include "platform/core/ScopeGuard.h"
#include "platform/ui/Backend.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

KW_DEFINE_ENUM(TMsgDlgType, "mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom")
KW_DEFINE_ENUM(TMsgDlgBtn, "mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore", "mbAll", "mbNoToAll",
               "mbYesToAll", "mbHelp")

const TTypeInfo* TypeMsgDlgButtons() {
    static auto t = MakeSetType("TMsgDlgButtons", TypeInfoOf(static_cast<TMsgDlgBtn*>(nullptr)));
    return t;
}

namespace {
// These tables are indexed by TMsgDlgBtn, so their order must follow that enum. Help has no modal
// result.
const char* const ButtonNames[] = {"Yes",    "No",  "OK",      "Cancel",   "Abort", "Retry",
                                   "Ignore", "All", "NoToAll", "YesToAll", "Help"};
const char* const ButtonCaptions[] = {"&Yes",    "&No",  "OK",         "Cancel",      "&Abort", "&Retry",
                                      "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"};
const TModalResult ButtonResults[] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                      mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};
// Indexed by TMsgDlgType; mtCustom has no caption and no icon.
const char* const Captions[] = {"Warning", "Error", "Information", "Confirm", ""};
const char* const IconNames[] = {"WARNING", "ERROR", "INFORMATION", "CONFIRMATION", ""};

// The dialog form: a form class of its own so that a dialog can be told
// from other modal forms.
class TMessageForm : public TForm {
    KW_CLASS(TMessageForm)
public:
    explicit TMessageForm(TComponent* owner) : TForm(owner) {}
};
}  // namespace

KW_BEGIN_CLASS(TMessageForm, TForm)
KW_END_CLASS(TMessageForm)

const char* MsgDlgButtonName(TMsgDlgBtn button) { return ButtonNames[button]; }
TModalResult MsgDlgButtonResult(TMsgDlgBtn button) { return ButtonResults[button]; }

TForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
    auto* form = new TMessageForm(Application());
    // The form is freed only if an exception leaves this function; on success the caller owns it.
    ScopeFailure freeForm([form] { form->Free(); });
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetBorderIcons(1u << biSystemMenu);
    form->SetText(type == mtCustom ? Application()->Title() : Captions[type]);

    const int margin = 8, spacing = 10, iconSize = 32, buttonWidth = 75, buttonHeight = 25, buttonSpacing = 8;
    int textLeft = margin;
    if (type != mtCustom) {
        auto* image = new TLabel(form);  // the icon's place; the backend draws the kind's icon
        image->SetName("Image");
        image->SetAutoSize(false);
        image->SetText(IconNames[type]);
        image->SetBounds(margin, margin, iconSize, iconSize);
        image->SetVisible(true);
        image->SetParent(form);
        textLeft = margin + iconSize + spacing;
    }
    auto* label = new TLabel(form);
    label->SetName("Message");
    label->SetWordWrap(false);
    label->SetText(message);
    label->SetParent(form);
    // Lines of the message measured one by one.
    int textWidth = 0, textHeight = 0;
    size_t start = 0;
    // Using <= lets an empty message still count as one line. Empty lines are measured as a space
    // so that they keep their height; "a\n\nb" measures three lines.
    while (start <= message.size()) {
        size_t end = message.find('\n', start);
        std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
        TSize size = label->TextExtent(line.empty() ? " " : line);
        textWidth = std::max(textWidth, size.cx);
        textHeight += size.cy;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    label->SetAutoSize(false);
    label->SetBounds(textLeft, margin, textWidth, textHeight);

    std::vector<TMsgDlgBtn> chosen;
    for (int b = mbYes; b <= mbHelp; ++b)
        if (buttons & (1u << b)) chosen.push_back(static_cast<TMsgDlgBtn>(b));
    // The default button is OK, else Yes, else the first button shown. The cancel button is
    // Cancel, else No, else OK, so no button is marked cancel when none of those three is shown.
    TMsgDlgBtn defaultButton = (buttons & (1u << mbOK))    ? mbOK
                               : (buttons & (1u << mbYes)) ? mbYes
                               : chosen.empty()            ? mbOK
                                                           : chosen.front();
    TMsgDlgBtn cancelButton = (buttons & (1u << mbCancel)) ? mbCancel : (buttons & (1u << mbNo)) ? mbNo : mbOK;
    // Three buttons take 3 × (75 + 8) − 8 = 241 pixels.
    int buttonsWidth = static_cast<int>(chosen.size()) * (buttonWidth + buttonSpacing) - buttonSpacing;
    // For example, with an icon and 200 pixels of text: max(50 + 200, 241) + 16 = 266 wide, and
    // the buttons start at (266 − 241) / 2 = 12.
    int contentWidth = std::max(textLeft + textWidth, buttonsWidth) + 2 * margin;
    // The icon's height counts only when there is an icon, so a taller icon pushes the buttons
    // down past a one-line message.
    int textBottom = std::max(margin + textHeight, type == mtCustom ? 0 : margin + iconSize);
    int buttonTop = textBottom + spacing + margin;
    form->SetBounds(0, 0, contentWidth, buttonTop + buttonHeight + margin);
    int x = (contentWidth - buttonsWidth) / 2;
    for (TMsgDlgBtn b : chosen) {
        auto* button = new TButton(form);
        button->SetName(ButtonNames[b]);
        button->SetText(ButtonCaptions[b]);
        button->SetModalResult(ButtonResults[b]);
        button->SetDefault(b == defaultButton);
        button->SetCancel(b == cancelButton);
        button->SetBounds(x, buttonTop, buttonWidth, buttonHeight);
        button->SetParent(form);
        // Making the default button the active control puts the focus on it when the dialog opens.
        if (b == defaultButton) form->SetActiveControl(button);
        x += buttonWidth + buttonSpacing;
    }
    return form;
}

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    TForm* dialog = CreateMessageDialog(message, type, buttons);
    // The dialog is freed on every exit, after ShowModal's result has been taken.
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    return dialog->ShowModal();
}

void ShowMessage(const std::string& message) {
    TForm* dialog = CreateMessageDialog(message, mtCustom, MsgDlgButtons({mbOK}));
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    dialog->SetText(Application()->Title());
    dialog->ShowModal();
}

std::string MessageDialogText(const TCustomForm& form) {
    // The class is matched by name through the class info, and the label by its component name
    // "Message"; any other form gives an empty string.
    if (!form.ClassInfo().InheritsFrom("TMessageForm")) return {};
    auto* label = dynamic_cast<TLabel*>(form.FindComponent("Message"));
    return label ? label->Text() : std::string();
}

}  // namespace kw
