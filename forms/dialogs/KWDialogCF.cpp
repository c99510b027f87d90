/*
 * Sends F2, F3 and F4 to three virtual actions, whether the keys are pressed on the form or asked
 * for by the lookup request messages, which carry the target control in LParam. RunAction is the
 * one place that chooses the action. Enter moves on to the next control except in memos and draw
 * grids. At creation the dialog converts its texts and takes its owner form's caption.
 */
#include "forms/dialogs/KWDialogCF.h"

#include "controls/LookupRequest.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

// Registers the class, so the named handlers can be bound to the form's events and the three
// request messages reach their handlers.
KW_BEGIN_CLASS(TfrmKWDialog, TKWForm)
b.Creatable();
b.Method<TKeyEvent, &TfrmKWDialog::FormKeyDown>("FormKeyDown");
b.Method<TKeyPressEvent, &TfrmKWDialog::FormKeyPress>("FormKeyPress");
b.Message<&TfrmKWDialog::WMF2Request>(WM_LOOKUPREQUEST);
b.Message<&TfrmKWDialog::WMF3Request>(WM_F3REQUEST);
b.Message<&TfrmKWDialog::WMF4Request>(WM_F4REQUEST);
KW_END_CLASS(TfrmKWDialog)

TfrmKWDialog::TfrmKWDialog(TComponent* owner) : TKWForm(owner) {}

void TfrmKWDialog::FormCreate() {
    TKWForm::FormCreate();
    ConvertOnce();
    // The caption is copied after ConvertOnce, so this dialog's conversion does not pass the
    // owner's caption through the converter.
    if (auto* ownerForm = dynamic_cast<TCustomForm*>(Owner())) SetCaption(ownerForm->Caption());
}

// Control may be null: no control is active, or a message carried LParam 0.
void TfrmKWDialog::F2Action(uint16_t, TWinControl* control) {
    if (control && control->CanFocus()) control->SetFocus();
}

void TfrmKWDialog::F3Action(uint16_t, TWinControl* control) {
    if (control && control->CanFocus()) control->SetFocus();
}

void TfrmKWDialog::F4Action(uint16_t, TWinControl* control) {
    if (control && control->CanFocus()) control->SetFocus();
}

void TfrmKWDialog::RunAction(uint16_t key, TWinControl* control) {
    switch (key) {
        case VK_F2: F2Action(key, control); break;
        case VK_F3: F3Action(key, control); break;
        case VK_F4: F4Action(key, control); break;
        default: break;
    }
}

void TfrmKWDialog::FormKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    // Only unshifted F2-F4 are handled. The key is zeroed before the action so it is not passed
    // on.
    if (shift != 0 || (key != VK_F2 && key != VK_F3 && key != VK_F4)) return;
    const uint16_t pressed = key;
    key = 0;
    RunAction(pressed, ActiveControl());
}

void TfrmKWDialog::FormKeyPress(TObject*, char& key) {
    if (key != '\r') return;
    TWinControl* active = ActiveControl();
    // Memos and draw grids keep Enter for their own use. Anywhere else Enter is swallowed and the
    // focus moves on.
    if (dynamic_cast<TMemo*>(active) || dynamic_cast<TDrawGrid*>(active)) return;
    key = 0;
    SelectNext(active, true, true);
}

void TfrmKWDialog::WMF2Request(TMessage& message) { RunAction(VK_F2, reinterpret_cast<TWinControl*>(message.LParam)); }

void TfrmKWDialog::WMF3Request(TMessage& message) { RunAction(VK_F3, reinterpret_cast<TWinControl*>(message.LParam)); }

void TfrmKWDialog::WMF4Request(TMessage& message) { RunAction(VK_F4, reinterpret_cast<TWinControl*>(message.LParam)); }

}  // namespace kw
